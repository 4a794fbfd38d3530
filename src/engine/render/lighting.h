#pragma once

#include "engine/math/math.h"

namespace engine {

/// Sun, sky, fog and shadow. docs/rendering.md explains each value.
struct Lighting {
    /// The unit vector from the ground towards the sun.
    Vec3 ToSun() const { return Euler(SunAngles.x, SunAngles.y, 0) * -kForward; }

    Vec2 SunAngles{50, -30};  // degrees: the pitch and yaw that the light travels along
    Color SunColor{1, 0.945f, 0.84f, 1};
    float SunIntensity = 1;
    Color AmbientSky{0.56f, 0.65f, 0.77f, 1};
    Color AmbientGround{0.42f, 0.385f, 0.33f, 1};
    Color SkyTop{0.247f, 0.5f, 0.816f, 1};
    Color SkyHorizon{0.81f, 0.88f, 0.933f, 1};
    Color SkyGround{0.72f, 0.77f, 0.8f, 1};
    float Clouds = 0.4f;
    float Stars = 0;
    float FogStart = 60;
    float FogEnd = 600;
    float Glow = 1;
    Vec3 ShadowCenter{0, 0, 0};
    float ShadowRadius = 0;
    bool MovingShadows = false;
};

}  // namespace engine
