/*
 * Turns a table of characters and lights the disc under the one at the front. The panel keeps a
 * target yaw that drags change and Update settles on; when the nearest place changes, it emits the
 * signal, then activates that platform and deactivates the others. Each platform fades its shine
 * in a task that runs across frames, and its two flags tell a running fade whether it may go on.
 */
#include "lobby_ui/skins/character_stage.h"

#include "engine/frame/time.h"
#include "engine/render/renderer.h"
#include "engine/tasks/task.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/objects/object_extensions.h"

namespace lobby_ui {
namespace {

constexpr std::string_view kShinePowerProperty = "Vector1_EB28F62E";
constexpr std::string_view kSpotLightProperty = "Vector1_73DD0E83";

}  // namespace

void CharacterPlatform::Describe(TypeBuilder<CharacterPlatform>& type) {
    using Self = CharacterPlatform;
    type.Field("EnabledShinePower", &Self::EnabledShinePower)
        .Field("EnableShineTime", &Self::EnableShineTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("DisableShineTime", &Self::DisableShineTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_blueShineRenderer", &Self::_blueShineRenderer)
        .Field("_spotRenderer", &Self::_spotRenderer)
        .Field("_spotMaterialIndex", &Self::_spotMaterialIndex);
}

void CharacterPlatform::Init() {
    // Awake, Activate and Deactivate all call this, so a platform may be lit before it awakes;
    // only the first call does the work. The property names must be set before SetPower and
    // SetSpot, which use them.
    if (std::exchange(_isInited, true)) return;
    _powerInput = kShinePowerProperty;
    _spotLightInput = kSpotLightProperty;
    SetPower(0);
    if (_spotRenderer) {
        const MaterialList& materials = _spotRenderer->OwnMaterials();
        // A spot drawn with fewer materials lights its last one.
        _spotMat = materials.at(std::min<size_t>(_spotMaterialIndex, materials.size() - 1)).get();
    }
    SetSpot(0);
}

void CharacterPlatform::Activate() {
    constexpr float kSpotLight = 0.6f;
    Init();
    // The flags change before the new fade starts, since Fade tests them in its first step. The
    // opposite fade sees its flag cleared and ends.
    _activating = true;
    _deactivating = false;
    SetSpot(kSpotLight);
    Spawn(Fade(true, Time::Now() + EnableShineTime));
}

void CharacterPlatform::Deactivate() {
    Init();
    _activating = false;
    _deactivating = true;
    // The spot switches at once; only the shine fades.
    SetSpot(0);
    Spawn(Fade(false, Time::Now() + DisableShineTime));
}

Task<> CharacterPlatform::Fade(bool rising, float finishTime) {
    // The speed is fixed by the whole way, not by what is left. With the default values it rises
    // by 5.9 / 2 = 2.95 a second and falls by 5.9 / 0.5 = 11.8. A rise that starts at 2.95 is full
    // after one second, and the clamp holds it there until the finish time.
    const float rate = rising ? EnabledShinePower / EnableShineTime : -EnabledShinePower / DisableShineTime;
    // The first step is taken without waiting. The time is tested before the wait, so the last
    // step lands at or after the finish time and the clamp brings the shine to its exact end
    // value.
    for (bool first = true; first || Time::Now() < finishTime; first = false) {
        if (!first) co_await NextFrame();
        SetPower(Clamp(ShinePower() + rate * Time::Delta(), 0.0f, EnabledShinePower));
        if (!(rising ? _activating : _deactivating)) co_return;
    }
}

void CharacterPlatform::SetPower(float power) {
    // Stored before the renderer is checked, because ShinePower reads it back from here and Fade
    // builds each step on it.
    _blueShineMat.SetFloat(_powerInput, power);
    if (!_blueShineRenderer) return;
    // Our surface shader knows no shine power: the glow shows as the disc's opacity.
    Color color = _blueShineRenderer->SharedMaterial()->BaseColor();
    // Half the full power, 2.95 of 5.9, gives an opacity of 0.5.
    color.a = power / EnabledShinePower;
    _blueShineMat.SetColor(shader_property::kColor, color);
    _blueShineRenderer->Properties = _blueShineMat;
}

void CharacterPlatform::SetSpot(float value) {
    // Stays null when the platform has no spot renderer.
    if (!_spotMat) return;
    _spotMat->SetFloat(_spotLightInput, value);
    Color color = _spotMat->BaseColor();
    color.a = value;
    _spotMat->SetBaseColor(color);
}

void CircleDragPanel::Describe(TypeBuilder<CircleDragPanel>& type) {
    using Self = CircleDragPanel;
    type.Field("_stepAngle", &Self::_stepAngle)
        .With(UnitsAttribute(UnitKind::degrees))
        .Field("_sensitive", &Self::_sensitive)
        .Field("_radius", &Self::_radius)
        .Field("_smoothTime", &Self::_smoothTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_platform", &Self::_platform)
        .Field("_transforms", &Self::_transforms)
        .Field("_platforms", &Self::_platforms)
        .Callable("SetPositionIndex",
                  [](Self& self, int index) { self.SetPositionIndex(static_cast<uint8_t>(index)); });
}

void CircleDragPanel::SetPositionIndex(uint8_t index) {
    float yaw = 0;
    for (const Handle<Object>& place : _transforms) {
        // Places are laid out at minus the step and the table turns by plus the step, so the two
        // cancel for the chosen index. With a step of 120, place 2 stands at -240 and the table
        // turns to 240. The table is set at once, and OnIndexChange is not emitted.
        place->SetLocalPosition(Euler(0, -yaw, 0) * -kForward * _radius);
        yaw += _stepAngle;
    }
    _offset = Repeat(_stepAngle * index, 360);
    _platform->SetLocalRotation(Euler(0, _offset, 0));
    SetFront(index);
}

void CircleDragPanel::OnDrag(PointerEventData& event) {
    // Stops the smoothing in Update, which would otherwise pull against the drag. At 0.1 degrees a
    // pixel, 100 pixels to the right lower the yaw by 10.
    _autoPosition = false;
    _offset -= event.Delta.x * _sensitive;
    _platform->SetLocalRotation(Euler(0, _offset, 0));
}

void CircleDragPanel::OnEndDrag(PointerEventData&) {
    _autoPosition = true;
    // Update has kept _prevIndex at the nearest place during the drag. With a step of 120, letting
    // go at a yaw of 70 settles at 120, as 70 / 120 rounds to 1.
    _offset = _stepAngle * _prevIndex;
}

void CircleDragPanel::Update() {
    constexpr int kCharacters = 3;
    if (_autoPosition) {
        _platform->SetLocalRotation(TransformExtensions::QuaternionSmoothDump(
            _platform->LocalRotation(), Euler(0, _offset, 0), _smoothVelocity, _smoothTime));
    }
    // Wrapped to a non-negative angle before it becomes an unsigned index. With a step of 120, a
    // yaw of 350 rounds to 3, and the remainder by 3 makes that place 0 again.
    const float yaw = Repeat(EulerAngles(_platform->LocalRotation()).y, 360);
    const auto front = static_cast<uint8_t>(std::lround(yaw / _stepAngle) % kCharacters);
    if (front == _prevIndex) return;
    // Listeners hear of the change before the platforms switch and before _prevIndex moves on.
    OnIndexChange(front);
    SetFront(front);
}

void CircleDragPanel::SetFront(uint8_t index) {
    _prevIndex = index;
    // Deactivates every other platform, not just the last front one. A disc that is already dark
    // stays at 0 through the clamp in SetPower's caller, Fade.
    for (size_t place = 0; place < _platforms.size(); ++place)
        place == index ? _platforms[place]->Activate() : _platforms[place]->Deactivate();
}

}  // namespace lobby_ui
