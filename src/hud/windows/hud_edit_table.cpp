/*
 * Binds each battle control's place and scale to one HUDPositions copy, which the settings fill
 * and the editor changes. Awake loads the copy and connects the drag events; RefreshPositionsData
 * reloads it and clears the selection. With _isCustomize set, controls write into the copy through
 * their bindings, and Store hands a layout to the settings; without it those writes are ignored.
 * The selected control is shared state, read by the scale slider, the button states and the
 * overlap test.
 */
#include "hud/windows/hud_edit_table.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/types/type_builder.h"
#include "ui/widgets/small_widgets.h"

namespace hud {

// One Vec4 holds a control's whole placement: x and y are its position, z and w its scale. Each
// setter replaces its own half and keeps the other, so with {10, 20, 1, 1} stored, a position of
// (30, 40, 0) gives {30, 40, 1, 1}. The member pointers are template arguments, so the lambdas
// need no captures.
template <Vec4 HUDPositions::* place, Vec2 (HUDPositions::*placeOf)() const, Vec3 (HUDPositions::*scaleOf)() const>
void HudEditTable::DescribeControl(TypeBuilder<HudEditTable>& type, std::string_view position, std::string_view scale) {
    type.Bindable(
        position, [](const HudEditTable& table) { return Vec3((table._hudPositionsData.*placeOf)(), 0); },
        [](HudEditTable& table, Vec3 value) {
            Vec4& stored = table._hudPositionsData.*place;
            // Outside the editor the write is dropped, so the copy stays as the settings gave it.
            if (table._isCustomize) stored = {value.x, value.y, stored.z, stored.w};
        });
    type.Bindable(
        scale, [](const HudEditTable& table) { return (table._hudPositionsData.*scaleOf)(); },
        [](HudEditTable& table, Vec3 value) {
            Vec4& stored = table._hudPositionsData.*place;
            if (table._isCustomize) stored = {stored.x, stored.y, value.x, value.y};
        });
}

void HudEditTable::Describe(TypeBuilder<HudEditTable>& type) {
    // ScaleValue is a percentage: a scale of 1.25 is shown as 125.
    type.Base<APropertyBindableBehaviour>()
        .Field("_isCustomize", &HudEditTable::_isCustomize)
        .Field("_elements", &HudEditTable::_elements)
        .Field("_ignoreSet1", &HudEditTable::_ignoreSet1)
        .Field("_ignoreSet2", &HudEditTable::_ignoreSet2)
        .Bindable("ScaleSlider", &HudEditTable::_currentScale, &HudEditTable::SetScaleSlider)
        .Bindable("ScaleValue", [](const HudEditTable& table) { return Truncate(table._currentScale * 100); })
        .Bindable("AnySelected", [](const HudEditTable& table) { return table._selectedObj != nullptr; })
        .Bindable("IsFreePosition", &HudEditTable::IsFreePosition)
        .Bindable("IsAllInFreePosition", &HudEditTable::IsAllInFreePosition)
        .Bindable("ButtonState", &HudEditTable::ButtonState)
        .Callable("ResetToPreset1", &HudEditTable::ResetToPreset1)
        .Callable("ResetToPreset2", &HudEditTable::ResetToPreset2)
        .Callable("Cancel", &HudEditTable::Cancel)
        .Callable("Apply", &HudEditTable::Apply);
    DescribeControl<&HUDPositions::FireButton, &HUDPositions::FireButtonPosition, &HUDPositions::FireButtonScale>(
        type, "FireButtonPosition", "FireButtonScale");
    DescribeControl<&HUDPositions::AimButton, &HUDPositions::AimButtonPosition, &HUDPositions::AimButtonScale>(
        type, "AimButtonPosition", "AimButtonScale");
    DescribeControl<&HUDPositions::ReloadButton, &HUDPositions::ReloadButtonPosition, &HUDPositions::ReloadButtonScale>(
        type, "ReloadButtonPosition", "ReloadButtonScale");
    DescribeControl<&HUDPositions::ExplosiveAmmoButton, &HUDPositions::ExplosiveAmmoButtonPosition,
                    &HUDPositions::ExplosiveAmmoButtonScale>(type, "ExplosiveAmmoButtonPosition",
                                                             "ExplosiveAmmoButtonScale");
    DescribeControl<&HUDPositions::MedkitButton, &HUDPositions::MedkitButtonPosition, &HUDPositions::MedkitButtonScale>(
        type, "MedkitButtonPosition", "MedkitButtonScale");
    DescribeControl<&HUDPositions::NanobotsButton, &HUDPositions::NanobotsButtonPosition,
                    &HUDPositions::NanobotsButtonScale>(type, "NanobotsButtonPosition", "NanobotsButtonScale");
    DescribeControl<&HUDPositions::DroneButton, &HUDPositions::DroneButtonPosition, &HUDPositions::DroneButtonScale>(
        type, "DroneButtonPosition", "DroneButtonScale");
    DescribeControl<&HUDPositions::CoverButton, &HUDPositions::CoverButtonPosition, &HUDPositions::CoverButtonScale>(
        type, "CoverButtonPosition", "CoverButtonScale");
    DescribeControl<&HUDPositions::MoveLeft, &HUDPositions::MoveLeftPosition, &HUDPositions::MoveLeftScale>(
        type, "MoveLeftPosition", "MoveLeftScale");
    DescribeControl<&HUDPositions::MoveRight, &HUDPositions::MoveRightPosition, &HUDPositions::MoveRightScale>(
        type, "MoveRightPosition", "MoveRightScale");
    DescribeControl<&HUDPositions::ActivePerk1, &HUDPositions::ActivePerk1Position, &HUDPositions::ActivePerk1Scale>(
        type, "ActivePerk1Position", "ActivePerk1Scale");
    DescribeControl<&HUDPositions::ActivePerk2, &HUDPositions::ActivePerk2Position, &HUDPositions::ActivePerk2Scale>(
        type, "ActivePerk2Position", "ActivePerk2Scale");
    DescribeControl<&HUDPositions::ActivePerk3, &HUDPositions::ActivePerk3Position, &HUDPositions::ActivePerk3Scale>(
        type, "ActivePerk3Position", "ActivePerk3Scale");
    DescribeControl<&HUDPositions::Wind, &HUDPositions::WindPosition, &HUDPositions::WindScale>(type, "WindPosition",
                                                                                                "WindScale");
    DescribeControl<&HUDPositions::ZoomSlider, &HUDPositions::ZoomSliderPosition, &HUDPositions::ZoomSliderScale>(
        type, "ZoomSliderPosition", "ZoomSliderScale");
    DescribeControl<&HUDPositions::OpenMapButton, &HUDPositions::OpenMapButtonPosition,
                    &HUDPositions::OpenMapButtonScale>(type, "OpenMapButtonPosition", "OpenMapButtonScale");
}

void HudEditTable::Awake() {
    // Only the HUD follows later changes of the settings. In the editor such a refresh would
    // overwrite the copy and lose edits not yet applied.
    if (!_isCustomize) core::Game::Settings()->HudPositions.Changed.Connect(this, &HudEditTable::RefreshPositionsData);
    for (const Handle<RectTransform>& element : _elements) {
        // An element without a DragAndDropRect raises no selection here, yet still counts in the
        // overlap tests.
        if (auto* handle = element->Owner().Get<DragAndDropRect>())
            handle->SelectEvent.Connect(this, &HudEditTable::StartDragButton);
    }
    RefreshPositionsData();
}

void HudEditTable::LateUpdate() {
    // Overlap depends on where the transforms stand, and the position setters above announce
    // nothing to these two properties, so both are published again each frame.
    if (_isCustomize) RebindProperty({"IsFreePosition", "IsAllInFreePosition"});
}

// Replaces the working copy and everything tied to the old one; Cancel relies on this to drop
// edits not applied. The scale field is set directly, since with no selection there is no control
// to resize.
void HudEditTable::RefreshPositionsData() {
    _hudPositionsData = core::Game::Settings()->HudLayout();
    _selectedObj = nullptr;
    _currentScale = 1;
    RebindAll();
}

// The refresh is called here because the editor does not listen to the settings' Changed event.
// Apply passes _hudPositionsData itself, which the refresh overwrites, so layout must not be read
// after it.
void HudEditTable::Store(const HUDPositions& layout) {
    core::Game::Settings()->SetHudLayout(layout);
    RefreshPositionsData();
}

void HudEditTable::ResetToPreset1() {
    Store(core::Game::Settings()->SerializedData.HudPositionsPreset1);
}

void HudEditTable::ResetToPreset2() {
    Store(core::Game::Settings()->SerializedData.HudPositionsPreset2);
}

void HudEditTable::StartDragButton(Object& control) {
    // The selection has to change before the slider is set; otherwise SetScaleSlider would resize
    // the control selected before.
    _selectedObj = control;
    SetScaleSlider(control.LocalScale().x);
    RebindAll();
}

// Serves both the slider's binding and StartDragButton. With nothing selected only the number
// changes. The layout copy is not written here but through the control's own scale binding.
void HudEditTable::SetScaleSlider(float scale) {
    _currentScale = scale;
    if (_selectedObj) _selectedObj->SetLocalScale(Vec3(scale));
    RebindProperty("ScaleValue");
}

HudEditTable::EButtonState HudEditTable::ButtonState(Object& control) const {
    if (!_isCustomize) return EButtonState::Fixed;
    // The selected control is recognised by its address, not by its contents.
    return &control == _selectedObj ? EButtonState::Selected : EButtonState::Movable;
}

// Each control counts as a circle as wide as itself.
bool HudEditTable::Collide(const RectTransform& a, const RectTransform& b) const {
    const auto holds = [](const auto& set, const RectTransform& control) {
        return std::find(set.begin(), set.end(), &control) != set.end();
    };
    if (&a == &b) return false;
    // As long as no control is in both sets, a pair taken from opposite sets is exempt in either
    // order, while two controls of the same set can still collide.
    if (holds(_ignoreSet2, a) ? holds(_ignoreSet1, b) : holds(_ignoreSet1, a) && holds(_ignoreSet2, b)) return false;
    // Height is ignored. Widths of 100 at scale 1 and 80 at scale 1.5 give radii of 50 and 60, so
    // the two collide at distances under 110; at exactly 110 they only touch, which counts as
    // free.
    const auto radius = [](const RectTransform& control) {
        return control.SizeDelta().x * control.Owner().LocalScale().x / 2;
    };
    return Distance(Vec2(a.Owner().LocalPosition()), Vec2(b.Owner().LocalPosition())) < radius(a) + radius(b);
}

// With nothing selected the answer is true. Inactive neighbours are skipped, and the selected
// control's own entry in _elements is passed over by the address check in Collide.
bool HudEditTable::IsFreePosition() const {
    if (!_selectedObj) return true;
    const RectTransform& selected = RectTransform::Of(*_selectedObj);
    return std::none_of(_elements.begin(), _elements.end(), [&](const Handle<RectTransform>& other) {
        return other->Owner().ActiveSelf() && Collide(selected, *other);
    });
}

// Tests each pair once: four elements make six pairs, and fewer than two leave the result true.
bool HudEditTable::IsAllInFreePosition() const {
    for (size_t first = 0; first < _elements.size(); ++first) {
        for (size_t second = first + 1; second < _elements.size(); ++second) {
            if (Collide(*_elements[first], *_elements[second])) return false;
        }
    }
    return true;
}

}  // namespace hud
