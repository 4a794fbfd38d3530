#pragma once

#include "battle/pools/factory.h"
#include "battle/projectiles/projectile_data.h"

namespace battle {

/// Turns shots into bullets.
class ProjectileFactory final : public Factory<ProjectileData> {
public:
    /// Makes the bullet, names it and the session in `spawn`, and raises that as this tick's event.
    Entity Create(const SafeEntityManager& manager, Entity session, ProjectileSpawnEvent& spawn);
    static ProjectileData CreateProjectileData(const ProjectileSpawnEvent& spawn);
};

}  // namespace battle
