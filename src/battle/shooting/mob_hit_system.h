#pragma once

#include "battle/shooting/hit_events.h"
#include "battle/world/system_groups.h"

namespace gamedata {
enum class EKillStreak : int32_t;
}

namespace modes {
class GameModeData;
}

namespace battle {

class MobData;
class NpcData;
class PlayerData;
struct HitReport;

struct BodyPartsExtensions {
    /// The damage of the hit on that part of a character, to the nearest whole point.
    static uint16_t GetDamage(EBodyPart part, const HitComponent& hit);
};

/// Applies the tick's hits: damage, deaths, kill scores and goal counters. In the client's world it only counts them.
class Shooting_MobHitSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"ProjectileHitResultSystem"}}; }

protected:
    void OnUpdateProfiled() override;

private:
    // Each works on a copy of its target, stored back when the hit has done its work: a hit that fails changes no mob.
    void ProcessMobHit(HitComponent& hit, MobData& target);
    void ProcessNpcHit(HitComponent& hit);
    void ProcessHitByNpc(const HitComponent& hit, MobData& target);
    void ProcessHitOnNpc(HitComponent& hit, NpcData& target);
    /// The copies a character hit works on: the shooter's mob and the two players, where they exist.
    struct KillRecords {
        const MobData& Victim;
        MobData* Source;
        PlayerData* Owner;
        PlayerData* Killer;
        GameModeData& Session;
    };
    void Kill(const KillRecords& records, HitReport& report, const MobKillEvent& kill);
    template <class Component>
    void StoreBack(Entity entity, const Component& copy);
    static void StoreBack(MobId id, const PlayerData& copy);
    static void StoreBack(MobId id, const MobData& copy);

    float CalculateDamage(const HitComponent& hit, const MobData& target) const;
    float CalculateNpcDamage(const HitComponent& hit) const;
    /// The hook for a reward of a streak itself; a streak scores only through its kind for now.
    static void AddKillStreakScore(Entity player, EKillStreak killStreak, uint16_t score);
    /// A client's hits are predictions and replays, and do no harm.
    bool IsOnlyShown(const HitComponent& hit) const;
};

}  // namespace battle
