/*
 * Helps tests run server battles without clients: one function gives the world an outgoing API
 * that reaches nobody, the other spawns a session from a match and a level.
 */
#include "support/battle/bot_battles.h"

#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "gamedata/matches/battle_match_setting.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/progression/tier.h"

namespace battle {

void SyncToNobody(GameWorld& world) {
    world.ClientApi = std::make_shared<BattleClientApiTranscoder<>>(NullSender::Instance(), nullptr);
}

void StartBotBattle(GameWorld& world, uint16_t sessionId, EntityType matchId, uint8_t level) {
    const uint8_t variant = matchId.RequiredInfo<MatchInfo>().GetMatchSettingIndexForLevel(level);
    const auto tier = static_cast<uint8_t>(ETierExt::FromLevel(level));
    // Setting variant and tier both come from the one level, so they cannot disagree.
    world.SpawnServerSession(sessionId, sessionId, matchId, level, tier, 0, {matchId, variant, EMapAppearance::Day}, {},
                             {});
}

}  // namespace battle
