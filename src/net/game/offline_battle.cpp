/*
 * Prepares and starts a battle from the local profile. `OfflineMatchRecord` builds the battle
 * around the player's record, `OfflineConnectData` derives from it what is needed to join, and
 * `LoadBattleWorld` passes that to the state manager. The match record must come first, because
 * the join data copies its session id and the player's key.
 */
#include "net/game/offline_battle.h"

#include "core/game/state_manager.h"
#include "gamedata/world/map_info.h"
#include "lobby_service/matchmaker/match_maker.h"
#include "net/game/game.h"
#include "net/manager/network_manager_settings.h"

namespace net {

BattlePlayerData LocalPlayerRecord(const MatchInfo& match, const ClientIdentity& identity) {
    const PlayerProfile& profile = Game::ProfileCache();
    // The last argument numbers the battle about to start: after 41 played matches it is 42.
    return MatchMaker::ExtractBattlePlayerData(profile, static_cast<EQuestGroup>(match.Intencity()),
                                               identity.AppVersion, identity.InstallId, identity.SessionKey,
                                               identity.AppKey, identity.AdvertisingId, identity.AppsFlyerId,
                                               profile.Stats().MatchPlayed() + 1);
}

BattleData OfflineMatchRecord(const MatchInfo& match, uint8_t level, EMapAppearance appearance) {
    constexpr uint32_t kOfflineSession = 2;
    BattleData battle;
    battle.MatchSetting = {match.Type(), match.GetMatchSettingIndexForLevel(level), appearance};
    battle.BattleKey = Guid::NewGuid();
    battle.SessionId = kOfflineSession;
    battle.Tier = static_cast<uint8_t>(Game::ProfileCache().Stats().Tier());
    battle.SetMatchEndTime(DateTime::MaxValue());
    battle.AddPlayer(LocalPlayerRecord(match));
    return battle;
}

BattleConnectData OfflineConnectData(const BattleData& battle, uint8_t level) {
    BattleConnectData data;
    data.Host = StateManager::OfflineHostName;
    data.MatchType = battle.MatchId();
    data.SessionId = battle.SessionId;
    data.Level = level;
    // Without the local player's key the battle would turn the player away from a seat of the player's own match.
    if (!battle.Players.empty()) data.JoinKey = battle.Players[0].JoinKey;
    return data;
}

uint32_t OfflineXpPool() {
    // One point short of the next level: with 500 still missing, the battle can give at most 499.
    return Game::ProfileCache().Stats().XpToNextLevel() - 1;
}

Task<> LoadBattleWorld(BattleConnectData data, EMapAppearance appearance, uint32_t offlineXpPool, std::string mapName) {
    const auto& match = data.MatchType.RequiredInfo<MatchInfo>();
    if (mapName.empty()) mapName = match.MapId().RequiredInfo<MapInfo>().MapSceneName();
    const PlayerProfile& profile = Game::ProfileCache();
    // True only in the `LocalOnline` connect mode; it is passed on beside the connect data, which
    // does not hold it.
    const bool isLocalOnline = NetworkManagerSettings::ConnectMode() == EConnectMode::LocalOnline;
    return Game::StateManager().LoadWorld(match.Type(), appearance, profile.PublicId(), std::move(mapName),
                                          match.Mode(), std::move(data), offlineXpPool, isLocalOnline, profile.Stats());
}

}  // namespace net
