#pragma once

#include "battle/map/map.h"
#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "support/core/core_test.h"

namespace battle {

/// A run that can host battles, at the battle server's tick rate.
class BattleTest : public CoreTest {
public:
    static constexpr double kTick = 1.0 / 15;

    BattleTest();

    /// Loads the server's world with the match's map, and steps until it is ready.
    GameWorld& StartWorld(EntityType matchId);
    /// The same on any scene that has a `Map`.
    GameWorld& StartWorld(EntityType matchId, const std::string& mapScene);

    static SafeEntityManager Server() { return Game::World()->ServerEntityManager(); }
    /// The session's mobs as its world lists them: every owner of `MobData` whose id names the session.
    static std::vector<Entity> MobsInWorld(uint16_t sessionId);
};

}  // namespace battle
