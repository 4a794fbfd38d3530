#include "lobby_ui/skins/character_stage.h"

#include "engine/frame/time.h"
#include "engine/render/renderer.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/objects/object_extensions.h"

namespace lobby_ui {

void CharacterPlatform::Describe(TypeBuilder<CharacterPlatform>& type) {
    using Self = CharacterPlatform;
    type.Field("EnabledShinePower", &Self::EnabledShinePower)
        .Field("EnableShineTime", &Self::EnableShineTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("DisableShineTime", &Self::DisableShineTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_blueShineRenderer", &Self::_blueShineRenderer)
        .Field("_spotRenderer", &Self::_spotRenderer);
}

void CharacterPlatform::Light(bool lit) {
    _isLit = lit;
    Apply();
}

void CharacterPlatform::Update() {
    const float rate = _isLit ? EnabledShinePower / EnableShineTime : -EnabledShinePower / DisableShineTime;
    const float power = Clamp(_power + rate * Time::Delta(), 0.0f, EnabledShinePower);
    if (std::exchange(_power, power) != power) Apply();
}

void CharacterPlatform::Apply() const {
    constexpr float kSpotBrightness = 0.6f;
    const auto setOpacity = [](Renderer* renderer, float opacity) {
        if (!renderer) return;
        Color color = renderer->SharedMaterial()->BaseColor();
        color.a = opacity;
        renderer->Properties.SetColor(shader_property::kColor, color);
    };
    setOpacity(_blueShineRenderer, _power / EnabledShinePower);
    setOpacity(_spotRenderer, _isLit ? kSpotBrightness : 0);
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
        place->SetLocalPosition(Euler(0, -yaw, 0) * -kForward * _radius);
        yaw += _stepAngle;
    }
    _offset = Repeat(_stepAngle * index, 360);
    _platform->SetLocalRotation(Euler(0, _offset, 0));
    SetFront(index);
}

void CircleDragPanel::OnDrag(PointerEventData& event) {
    _autoPosition = false;
    _offset -= event.Delta.x * _sensitive;
    _platform->SetLocalRotation(Euler(0, _offset, 0));
}

void CircleDragPanel::OnEndDrag(PointerEventData&) {
    _autoPosition = true;
    _offset = _stepAngle * _prevIndex;
}

void CircleDragPanel::Update() {
    constexpr int kCharacters = 3;
    if (_autoPosition) {
        _platform->SetLocalRotation(TransformExtensions::QuaternionSmoothDump(
            _platform->LocalRotation(), Euler(0, _offset, 0), _smoothVelocity, _smoothTime));
    }
    const float yaw = Repeat(EulerAngles(_platform->LocalRotation()).y, 360);
    const auto front = static_cast<uint8_t>(std::lround(yaw / _stepAngle) % kCharacters);
    if (front == _prevIndex) return;
    OnIndexChange(front);
    SetFront(front);
}

void CircleDragPanel::SetFront(uint8_t index) {
    _prevIndex = index;
    for (size_t place = 0; place < _platforms.size(); ++place)
        place == index ? _platforms[place]->Activate() : _platforms[place]->Deactivate();
}

}  // namespace lobby_ui
