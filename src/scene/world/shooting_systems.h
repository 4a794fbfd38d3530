#pragma once

#include "battle/mobs/mob_data.h"
#include "battle/projectiles/projectile_data.h"
#include "battle/shooting/hit_events.h"
#include "battle/shooting/use_class.h"
#include "battle/world/base_component_system.h"
#include "battle/world/system_groups.h"
#include "scene/layer.h"

namespace scene {

/// Shows each shot on the view of whoever has fired it.
class Shooting_ShootHappend final : public BaseComponentSystem<ProjectileSpawnEvent> {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;
    static SystemOrder Order() { return {.After = {"Un_UseClassSystem"}}; }

protected:
    void OnExecute(ProjectileSpawnEvent& spawn) override;
};

/// Shows each hit on its victim's view, and tells the world. A hit of the local player on a character is told only
/// once the server has counted it, as the character's health in a snapshot shows, and is forgotten if it never does:
/// told at once, a shot that the server found to miss would still show as a hit.
/// A man of a mission's cast flinches only then too: the server's bullets meet the colliders of his view, and a flinch
/// at the client's own bullet, a frame or two ahead of the server's, would turn him away from them.
class Shooting_MobHitViewSystem final : public BaseComponentSystem<HitComponent> {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;
    static SystemOrder Order() { return {.After = {"Shooting_MobHitSystem"}}; }

protected:
    void OnUpdateProfiled() override;
    void OnExecute(HitComponent& hit) override;

private:
    struct HeldHit {
        HitComponent Hit;
        uint16_t HitPointsBefore;
        float Until;  // unscaled
    };

    void TellHeldHitsThatCount();
    void FlinchAtHeldHitsThatCount();

    std::vector<HeldHit> _held;
    std::vector<HeldHit> _heldOnNpcs;
};

/// The place for turning a pawn towards a target. The game has no such help: no world runs it, and it finds no target.
class Shooting_TargetSnapping final : public BaseComponentSystem<TargetSnappingComponent, MobData> {
protected:
    void OnExecute(TargetSnappingComponent& /*snapping*/, MobData& /*mob*/) override {}
};

}  // namespace scene
