#pragma once

#include <array>
#include <span>

#include "battle/world/base_component_system.h"
#include "battle/world/system_groups.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/projectiles/shoot_mark.h"

namespace scene {

/// Moves each projectile's view along, and holds a projectile that has hit until its view is done.
class BulletManagerViewSystem final : public BaseComponentSystem<ProjectileData, ProjectileViewComponent> {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;
    static SystemOrder Order() { return {.After = {"ProjectileEraseSystem"}}; }

protected:
    void OnExecute(ProjectileData& projectile, ProjectileViewComponent& component) override;
};

/// Shows where projectiles strike and pierce, and breaks the props in their way.
class ProjectileHitMarkSystem final : public BaseComponentSystem<ProjectileData> {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;
    static SystemOrder Order() { return {.After = {"BulletManagerViewSystem", "ProjectileHitResultSystem"}}; }

    static MaterialType GetMaterial(EBodyPart part) {
        return part == EBodyPart::Head ? MaterialType::HumanHead : MaterialType::Human;
    }

protected:
    void OnCreate() override;
    void OnExecute(ProjectileData& projectile) override;

private:
    static void DrawBlood(const ProjectileData& projectile);
    void DrawObstacleHit(const ProjectileData& projectile);
    void DrawPiercingMarks(Vec3 from, Vec3 to);
    void CheckBreakableProps(Vec3 from, Vec3 to);
    BreakableProp* PropThatABotBreaks(Vec3 position);
    /// Compares the first sixteen props found near, in `_breakablePropsHitBuffer`.
    BreakableProp* GetNearestBreakableProp(Vec3 position);
    /// The hits between two points, at most ten, in `_hitsBuffer`; nothing is allocated.
    std::span<const engine::RaycastHit> HitsBetween(Vec3 from, Vec3 to, int layerMask);

    std::array<engine::RaycastHit, 10> _hitsBuffer{};              // every ray cast of the system writes here
    std::array<engine::Collider*, 16> _breakablePropsHitBuffer{};  // the prop search writes here
    // Read from the design data when the system is made.
    float _botHitBreakablePropChance = 0;
    float _breakablePropSeekDistance = 0;
    float _seekHumanDistance = 0;
    RandomStream _rnd{0};  // seeded when the system is made
};

}  // namespace scene
