/*
 * Holds a HUD layout as one Vec4 per control, with a table of member pointers for loops and a pair
 * of named getters per control for the views. The getters and the JSON functions read the same
 * Vec4 members, so there is no second copy to keep in step. A preset is the same data under its
 * own type and serves as the fallback when stored text is read.
 */
#pragma once

#include "core/layer.h"
#include "engine/math/math.h"
#include "engine/types/meta_type.h"

namespace core {

/// Where the player has put the HUD's controls: x and y are a control's position, z and w its scale.
struct HUDPositions {
    /// One of the sixteen, for code that treats them all alike.
    struct Control {
        // Serves as both the field name in the type description and the key in the stored JSON.
        std::string_view Name;
        // A pointer to member, not to a value: it needs a layout to be applied to, as in
        // layout.*control.Place, so one table serves all layouts.
        Vec4 HUDPositions::* Place;
    };

    static void Describe(TypeBuilder<HUDPositions>& type);
    /// In stored order.
    static std::span<const Control> Controls();

    std::string ToJson() const;
    /// What the text lacks or garbles is taken from `fallback`.
    static HUDPositions FromJson(std::string_view json, const HUDPositions& fallback);

    // Compares the sixteen places in turn; one differing axis makes two layouts unequal.
    bool operator==(const HUDPositions&) const = default;

    // Each control's place (x, y) and its scale (z, w, 1), which the layout's views bind to.
    Vec2 FireButtonPosition() const { return PositionOf(FireButton); }
    Vec3 FireButtonScale() const { return ScaleOf(FireButton); }
    Vec2 AimButtonPosition() const { return PositionOf(AimButton); }
    Vec3 AimButtonScale() const { return ScaleOf(AimButton); }
    Vec2 ReloadButtonPosition() const { return PositionOf(ReloadButton); }
    Vec3 ReloadButtonScale() const { return ScaleOf(ReloadButton); }
    Vec2 ExplosiveAmmoButtonPosition() const { return PositionOf(ExplosiveAmmoButton); }
    Vec3 ExplosiveAmmoButtonScale() const { return ScaleOf(ExplosiveAmmoButton); }
    Vec2 MedkitButtonPosition() const { return PositionOf(MedkitButton); }
    Vec3 MedkitButtonScale() const { return ScaleOf(MedkitButton); }
    Vec2 NanobotsButtonPosition() const { return PositionOf(NanobotsButton); }
    Vec3 NanobotsButtonScale() const { return ScaleOf(NanobotsButton); }
    Vec2 DroneButtonPosition() const { return PositionOf(DroneButton); }
    Vec3 DroneButtonScale() const { return ScaleOf(DroneButton); }
    Vec2 CoverButtonPosition() const { return PositionOf(CoverButton); }
    Vec3 CoverButtonScale() const { return ScaleOf(CoverButton); }
    Vec2 MoveLeftPosition() const { return PositionOf(MoveLeft); }
    Vec3 MoveLeftScale() const { return ScaleOf(MoveLeft); }
    Vec2 MoveRightPosition() const { return PositionOf(MoveRight); }
    Vec3 MoveRightScale() const { return ScaleOf(MoveRight); }
    Vec2 ActivePerk1Position() const { return PositionOf(ActivePerk1); }
    Vec3 ActivePerk1Scale() const { return ScaleOf(ActivePerk1); }
    Vec2 ActivePerk2Position() const { return PositionOf(ActivePerk2); }
    Vec3 ActivePerk2Scale() const { return ScaleOf(ActivePerk2); }
    Vec2 ActivePerk3Position() const { return PositionOf(ActivePerk3); }
    Vec3 ActivePerk3Scale() const { return ScaleOf(ActivePerk3); }
    Vec2 WindPosition() const { return PositionOf(Wind); }
    Vec3 WindScale() const { return ScaleOf(Wind); }
    Vec2 ZoomSliderPosition() const { return PositionOf(ZoomSlider); }
    Vec3 ZoomSliderScale() const { return ScaleOf(ZoomSlider); }
    Vec2 OpenMapButtonPosition() const { return PositionOf(OpenMapButton); }
    Vec3 OpenMapButtonScale() const { return ScaleOf(OpenMapButton); }

    // These values hold for a layout built without data; FromJson starts from its fallback
    // instead. A new control needs a member here, a row in Controls() and, if a view binds to it,
    // its two getters.
    Vec4 FireButton{-360, 380, 1, 1};
    Vec4 AimButton{-405, 180, 1, 1};
    Vec4 ReloadButton{-165, 180, 1, 1};
    Vec4 ExplosiveAmmoButton{295, 600, 1, 1};
    Vec4 MedkitButton{295, 720, 1, 1};
    Vec4 NanobotsButton{-450, 110, 1, 1};
    Vec4 DroneButton{295, 480, 1, 1};
    Vec4 CoverButton{153, 495, 1, 1};
    Vec4 MoveLeft{153, 662, 1, 1};
    Vec4 MoveRight{-117, 260, 1, 1};
    Vec4 ActivePerk1{295, 840, 1, 1};
    Vec4 ActivePerk2{726, 110, 1, 1};
    Vec4 ActivePerk3{890, 110, 1, 1};
    Vec4 Wind{161, -250, 1, 1};
    Vec4 ZoomSlider{70, 500, 1, 1};
    Vec4 OpenMapButton{-165, 380, 1, 1};

private:
    // FireButton's default gives (-360, 380).
    static Vec2 PositionOf(Vec4 control) { return {control.x, control.y}; }
    // The Vec4 has room for two scale axes only, so the third is fixed at 1: {295, 600, 1.5, 1.5}
    // gives (1.5, 1.5, 1).
    static Vec3 ScaleOf(Vec4 control) { return {control.z, control.w, 1}; }
};

/// A layout that the game ships.
struct HudPositionsPreset : HUDPositions {
    // Copies the layout part out, so later changes to the copy do not reach the preset.
    HUDPositions GetHudPositions() const { return *this; }
    // The cast selects the base's assignment, as a plain layout cannot be assigned to a preset
    // directly. All sixteen controls are replaced, and the preset has no fields of its own that
    // could be left behind.
    void SetHudPositions(const HUDPositions& hudPositions) { static_cast<HUDPositions&>(*this) = hudPositions; }
};

}  // namespace core
