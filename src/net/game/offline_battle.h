#pragma once

#include "engine/tasks/task.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/records/battle_connect_data.h"
#include "gamedata/records/battle_data.h"
#include "lobby_service/messages/match_maker_api.h"
#include "net/layer.h"

// The steps of a battle that no match maker hands out.
namespace net {

/// The local player's record for a battle of `match`.
BattlePlayerData LocalPlayerRecord(const MatchInfo& match, const ClientIdentity& identity = ClientIdentity::Current());
/// A match without an end, for the local player alone.
BattleData OfflineMatchRecord(const MatchInfo& match, uint8_t level, EMapAppearance appearance);
BattleConnectData OfflineConnectData(const BattleData& battle, uint8_t level);
/// The most experience that one offline battle may give: a level is never gained in its course.
uint32_t OfflineXpPool();
/// Takes the local player into the battle. An empty `mapName` stands for the match's own map.
Task<> LoadBattleWorld(BattleConnectData data, EMapAppearance appearance, uint32_t offlineXpPool,
                       std::string mapName = {});

}  // namespace net
