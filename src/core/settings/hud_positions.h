#pragma once

#include "core/layer.h"
#include "engine/math/math.h"
#include "engine/types/meta_type.h"

namespace core {

/// Where the player has put the HUD's controls: x and y are a control's position, z and w its scale.
struct HUDPositions {
    /// One of the sixteen, for code that treats them all alike.
    struct Control {
        Vec2 Position(const HUDPositions& layout) const { return {(layout.*Place).x, (layout.*Place).y}; }
        Vec3 Scale(const HUDPositions& layout) const { return {(layout.*Place).z, (layout.*Place).w, 1}; }

        std::string_view Name;
        Vec4 HUDPositions::* Place;
    };

    static void Describe(TypeBuilder<HUDPositions>& type);
    /// In stored order.
    static std::span<const Control> Controls();

    std::string ToJson() const;
    /// What the text lacks or garbles is taken from `fallback`.
    static HUDPositions FromJson(std::string_view json, const HUDPositions& fallback);

    bool operator==(const HUDPositions&) const = default;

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
};

/// A layout that the game ships.
struct HudPositionsPreset : HUDPositions {
    HUDPositions GetHudPositions() const { return *this; }
    void SetHudPositions(const HUDPositions& hudPositions) { static_cast<HUDPositions&>(*this) = hudPositions; }
};

}  // namespace core
