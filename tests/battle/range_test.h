#pragma once

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "modes/session/game_mode_data.h"
#include "support/battle/battle_test.h"
#include "support/engine/scene_fixture.h"

namespace battle {

/// A seat of a test's session, and its mob.
struct Fighter {
    template <class T>
    T& OfPlayer() const {
        return BattleTest::Server().GetComponentData<T>(EntitiesWorld::GetPlayerFromId(Id));
    }
    template <class T>
    T& OfMob() const {
        return BattleTest::Server().GetComponentData<T>(MobEntity());
    }
    Entity MobEntity() const { return EntitiesWorld::GetMobFromId(Id); }
    PlayerData& Player() const { return OfPlayer<PlayerData>(); }
    MobData& Mob() const { return OfMob<MobData>(); }
    InputData& Input() const { return OfMob<InputData>(); }
    MoveData& Move() const { return OfMob<MoveData>(); }

    PlayerId Id;
};

/// The simulation by itself, on a small shooting range. No game mode runs: the test seats and spawns its fighters, and
/// the events of a tick stay for it to see until the next one.
///
///     z = 50   B00   31: (-4) (0) (4)
///     z = 0    R00    1: (-4) (0) (4) (8)      2: (20, low cover)      3: (30, no way there, not for team-less play)
///
/// The points of a group are joined to it. Groups 1 and 2 are joined by two hidden steps.
class RangeTest : public BattleTest {
public:
    static constexpr EntityType kTeamMatch{0xC001};
    static constexpr EntityType kSoloMatch{0xC004};
    static constexpr EntityType kBoltRifle{0x1101};
    static constexpr EntityType kSelfLoader{0x1102};
    static constexpr uint16_t kHealth = 100;
    static constexpr uint16_t kArmor = 50;
    static constexpr uint16_t kDamage = 40;

    struct Kit {
        EntityType Weapon = kSelfLoader;
        std::vector<SelectedBuff> Perks;
        uint16_t Session = 1;
    };

    RangeTest();

    static ShootPointId Point(int group, int index) { return {ShootGroupId(group), index}; }
    static GameModeData& OpenSession(uint16_t id, EntityType match = kTeamMatch);
    static GameModeData& Session() { return *EntitiesWorld::TryGetGameSession(1); }
    /// A human with five of each consumable, on the team of the point's side, standing there with the rifle drawn.
    static Fighter Join(ShootPointId point) { return Join(point, {}); }
    static Fighter Join(ShootPointId point, const Kit& kit);
    static void SpawnMob(const Fighter& fighter, ShootPointId point);
    static void RemoveMob(const Fighter& fighter) { EntitiesWorld::DestroyMob(Server(), MobId(fighter.Id)); }

    void Tick(int ticks = 1);
    void TickSeconds(double seconds) { Tick(CeilToInt(seconds / kTick)); }
    [[nodiscard]] bool TickUntil(const std::function<bool()>& done, double seconds = 30);

    static Vec3 PlaceOf(const Fighter& target, EBodyPart part);
    /// One tick with the trigger pulled, and no spread.
    void Fire(const Fighter& shooter, Vec3 at);
    /// The same, and then until the bullet has ended and the rifle is ready again.
    void Shoot(const Fighter& shooter, Vec3 at);
    /// Makes the next tick apply this hit.
    void Strike(MobId source, Entity target, uint16_t damage, EBodyPart part = EBodyPart::Chest);
    void Strike(const Fighter& source, const Fighter& target, uint16_t damage, EBodyPart part = EBodyPart::Chest) {
        Strike(source.Id, target.MobEntity(), damage, part);
    }

    template <class T>
    static std::vector<T> All() {
        return Server().CreateEntityQuery<T>().template ToComponentDataArray<T>();
    }

private:
    void ForgetLastTick();

    std::vector<HitComponent> _strikes;
};

}  // namespace battle
