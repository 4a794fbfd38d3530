#pragma once

#include "engine/scene/object.h"
#include "scene/layer.h"

namespace scene {

class PlayerController;

/// A vector that eases towards its target.
struct SmoothVector3 {
    void Update();

    Vec3 Current;
    Vec3 Target;
    float Smooth = 0;  // seconds
    // NOLINTNEXTLINE(readability-redundant-member-init): a brace list may leave it out
    Vec3 _velocity{};
};

/// The free camera, for debugging and for pictures. Its steps count by the frame, not by the second.
///
///     W A S D Q E  move        1 to 9  speed of moving       mouse, keypad 8 2 4 6  turn    keypad 1 3  roll
///     R  levels                keypad - +  speed of turning  L  glide, with Control - = by how much
///     wheel  zoom              I O  focus
class Spectator {
public:
    static void Describe(TypeBuilder<Spectator>& type);

    /// Hides the HUD until it is disabled.
    void Enable(PlayerController& player);
    void Disable(PlayerController& player);
    void Update(PlayerController& player);

    // Kept as values: this renderer has no depth of field.
    bool DepthOfFieldEnabled = false;
    float FocalLength = 0;

private:
    std::vector<float> _moveSpeeds{0.01f, 0.03f, 0.1f};
    Vec2 _rotateSpeedMinMax{0.3f, 2};
    float _defaultMoveSmoothValue = 0.05f;
    float _defaultRotSmoothValue = 0.1f;
    Vec2 _moveSmoothMinMax{1, 10};

    bool _savedPlayerUIEnabled = false;
    bool _savedPostProcessEnabled = false;
    bool _savedDepthOfFieldEnabled = false;
    float _moveSmoothValue = 0;
    float _speedMove = 0;
    float _speedRotation = 0;
    SmoothVector3 _spectPosition;
    SmoothVector3 _spectRotation;
};

}  // namespace scene
