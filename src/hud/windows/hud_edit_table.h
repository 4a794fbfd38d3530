#pragma once

#include "core/settings/hud_positions.h"
#include "engine/canvas/layout/rect_transform.h"
#include "hud/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace hud {

/// Publishes the place and size of each battle control. On the HUD it follows the stored layout; in the editor the
/// controls write theirs back, and the layout is stored when it is applied.
class HudEditTable final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<HudEditTable>& type);

    void StartDragButton(Object& control);
    /// Nothing happens at the end of a drag: each control writes its place as it moves.
    void DropButton(Object& /*control*/) {}
    void SetScaleSlider(float scale);
    /// Whether the selected control, and every control, is clear of the others.
    bool IsFreePosition() const;
    bool IsAllInFreePosition() const;

    void Apply() { Store(_hudPositionsData); }
    void Cancel() { RefreshPositionsData(); }
    // A reset is stored at once.
    void ResetToPreset1();
    void ResetToPreset2();

    void Awake() override;
    void LateUpdate() override;

private:
    enum class EButtonState : int32_t { Fixed, Selected, Movable };

    template <Vec4 HUDPositions::* place, Vec2 (HUDPositions::*placeOf)() const, Vec3 (HUDPositions::*scaleOf)() const>
    static void DescribeControl(TypeBuilder<HudEditTable>& type, std::string_view position, std::string_view scale);
    EButtonState ButtonState(Object& control) const;
    void RefreshPositionsData();
    void Store(const HUDPositions& layout);
    bool Collide(const RectTransform& a, const RectTransform& b) const;

    bool _isCustomize = false;
    std::vector<Handle<RectTransform>> _elements;
    // Never on screen together, so the one may lie over the other.
    std::vector<Handle<RectTransform>> _ignoreSet1, _ignoreSet2;

    HUDPositions _hudPositionsData;
    Handle<Object> _selectedObj;
    float _currentScale = 1;
};

}  // namespace hud
