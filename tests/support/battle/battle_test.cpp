/*
 * Brings up a server world for battle tests and finds the mobs in it. The constructor registers
 * the types of three modules, so they are known before a world is instantiated. `StartWorld` then
 * puts the match and scene into the shared `WorldData` and steps frames until the world can be
 * used.
 */
#include "support/battle/battle_test.h"

#include "battle/mobs/mob_data.h"
#include "battle/register_types.h"
#include "battle_protocol/register_types.h"
#include "core/game/state_manager.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/world/map_info.h"
#include "modes/register_types.h"

namespace battle {

BattleTest::BattleTest() {
    FrameSeconds = kTick;
    battle::RegisterTypes(TypeRegistry::Current());
    modes::RegisterTypes(TypeRegistry::Current());
    battle_protocol::RegisterTypes(TypeRegistry::Current());
}

std::vector<Entity> BattleTest::MobsInWorld(uint16_t sessionId) {
    std::vector<Entity> mobs;
    if (!EntitiesWorld::SessionExists(sessionId)) return mobs;
    EntitiesWorld::GetEntityManager(sessionId).World()->ForEach<MobData>([&](Entity entity, const MobData& data) {
        // A null id is turned away before its session is compared, so whatever session number it
        // holds cannot match.
        if (!data.Id().IsNull() && data.Id().SessionId() == sessionId) mobs.push_back(entity);
    });
    return mobs;
}

GameWorld& BattleTest::StartWorld(EntityType matchId) {
    return StartWorld(matchId, matchId.RequiredInfo<MatchInfo>().MapId().RequiredInfo<MapInfo>().MapSceneName());
}

GameWorld& BattleTest::StartWorld(EntityType matchId, const std::string& mapScene) {
    Game::StateManager().WorldData.MatchId = matchId;
    Game::StateManager().WorldData.MapName = mapScene;
    const Handle<GameWorld> world = Instantiate("templates/server_world").Require<GameWorld>();
    // Both conditions count: callers use the map as soon as they get the reference.
    if (!StepUntil([&] { return world->ReadyToConnection() && world->Map(); })) {
        throw std::runtime_error("The world did not get ready on " + mapScene);
    }
    return *world;
}

}  // namespace battle
