#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "hud/layer.h"

namespace hud {

/// Where a raised scope's lens lies on a canvas, in canvas units from the canvas's middle, so that words can stand
/// beside it rather than over what the player aims at.
struct Lens {
    // The lens is centred and nearly as high as the screen; its dark rim reaches a little beyond.
    static constexpr float kShare = 0.95f;    // of half the canvas's height
    static constexpr float kBandMargin = 12;  // canvas units, on either side of what stands beside it

    /// Whether the rectangle lies on a canvas of that half size and off the lens.
    static bool IsClear(const Rect& rect, Vec2 half);
    /// The room left of the lens; none or less on a squarer screen.
    static float BandWidth(Vec2 half) { return half.x - kShare * half.y - 2 * kBandMargin; }
};

/// Moves a lesson's bubble beside the lens while the local player looks through the scope, narrower and so taller,
/// and puts it back when the scope comes down: a lesson must not hide the target it asks the player to shoot. Where a
/// squarer screen leaves too little room, it keeps to the left edge at `_minWidth`, clear of the lens's middle.
class StandAsideOfTheLens final : public Component {
public:
    static void Describe(TypeBuilder<StandAsideOfTheLens>& type);

    void Update() override;

private:
    void StandAside();
    void StandBack();

    float _minWidth = 256;  // canvas units: room for two long key caps side by side
    bool _aside = false;
    float _width = 0;  // as authored, while it stands aside
    Vec2 _position;
};

/// Moves the score and the clock into the top-right corner, under its buttons, while the local player looks through
/// the scope, and puts them back when it comes down: over the middle of the top they cover the lens. Where a squarer
/// screen leaves the corner too small, they shrink to fit, down to `_minScale`.
class StandInTheLensCorner final : public Component {
public:
    static void Describe(TypeBuilder<StandInTheLensCorner>& type);

    void Update() override;

private:
    void StandAside();
    void StandBack();

    Vec2 _corner{24, 72};  // canvas units from the canvas's top-right corner to its own
    float _minScale = 0.6f;
    bool _aside = false;
    Vec2 _position;  // as authored, while it stands aside
    Vec3 _scale{1, 1, 1};
};

}  // namespace hud
