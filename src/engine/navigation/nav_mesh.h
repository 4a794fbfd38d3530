#pragma once

#include "engine/math/math.h"

/// The ground that figures can walk on. It is worked out from the fixed colliders, a tile at a time where it is first
/// needed, and forgotten when a scene loads.
namespace engine::NavMesh {

struct Settings {
    int LayerMask = 1 << 0 | 1 << 14;  // the world and the covers
    float AgentRadius = 0.3f;
    float AgentHeight = 1.8f;
    float StepHeight = 0.45f;
    float MaxSlope = 50;  // degrees
};

void Configure(const Settings& settings);
/// Forgets the tiles, after the scenery has changed.
void Invalidate();

/// The nearest walkable point, if there is one within about that distance.
std::optional<Vec3> SamplePosition(Vec3 position, float maxDistance);
/// The corners of the shortest way, both ends included. It ends as near to an unreachable goal as it can, and is empty
/// when either end is far from walkable ground.
std::vector<Vec3> CalculatePath(Vec3 from, Vec3 to);
/// Where a short step from one point towards another ends, sliding along the edges of the walkable ground.
Vec3 MoveAlongSurface(Vec3 from, Vec3 to);

}  // namespace engine::NavMesh
