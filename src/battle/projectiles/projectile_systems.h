#pragma once

#include "battle/projectiles/projectile_data.h"
#include "battle/world/system_groups.h"
#include "engine/lifetime/handle.h"

namespace engine {
class Collider;
}

namespace battle {

/// Flies the bullets in fixed steps, and tests each step against the world and against the characters as they stood
/// at the bullet's own time.
class ProjectileFlySystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

    /// What stops a bullet.
    struct Hit {
        Vec3 Position;
        Vec3 Normal;
        ProjectileHitState HitState = ProjectileHitState::Nothing;
        EBodyPart HitPart = EBodyPart::Head;
        Handle<Collider> Obstacle;
        Entity Target;
    };

    static constexpr float kStepSeconds = 0.05f;

    /// Tests one stretch of the flight, and notes in `bullet` what it pierces on the way.
    static std::optional<Hit> Linecast(ProjectileData& bullet, Vec3 from, Vec3 to, int layerMask, MobId source,
                                       float time);

protected:
    void OnUpdateProfiled() override;
};

/// Ends the bullets that have hit something, and raises the hits on characters. Friends are passed through.
class ProjectileHitResultSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"ProjectileFlySystem"}}; }

protected:
    void OnUpdateProfiled() override;

private:
    bool IsFriendlyHit(const ProjectileData& bullet) const;
    void RaiseHit(const ProjectileData& bullet);
};

/// Bounces a grenade off what it has hit, and ends it. Its blast harms nobody.
class ProjectileGrenadeSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"ProjectileHitResultSystem"}}; }

protected:
    void OnUpdateProfiled() override;
};

/// Gives up the bullets that are too slow, too far or too old.
class ProjectileEraseSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"ProjectileGrenadeSystem"}}; }

protected:
    void OnUpdateProfiled() override;
};

/// Destroys the bullets that have ended, unless a view holds them.
class ProjectileDestroySystem final : public QuarnComponentSystem {
public:
    using Group = LoopEndGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

protected:
    void OnUpdateProfiled() override;
};

}  // namespace battle
