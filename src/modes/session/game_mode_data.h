#pragma once

#include "engine/calendar/date_time.h"
#include "engine/platform/guid.h"
#include "framework/util/bits.h"
#include "gamedata/matches/battle_match_setting.h"
#include "modes/session/game_mode.h"
#include "modes/session/score_table.h"

namespace battle_protocol {
class NetGameModeData;
}

namespace modes {

/// A battle session: its match, state, clock, wind and score. The server holds the true record, each client a copy.
class GameModeData {
public:
    using EState = GameMode::EState;

    GameModeData() = default;
    /// Without a wind, one is drawn from the map's directions and the match's strengths.
    GameModeData(const BattleMatchSetting& matchSetting, uint32_t matchMakerSession, bool isHost, uint16_t sessionId,
                 uint8_t level, uint8_t tier, Guid battleKey, Guid autoTestKey,
                 std::optional<Vec3> wind = std::nullopt);

    /// The id in this record's own world: 0 on a client.
    uint16_t SessionId() const { return IsHost ? _sessionId : PlayerId::ClientSessionId; }
    /// On a client, the id of the session that it mirrors. Throws on the host.
    uint16_t ServerSessionId() const;
    uint32_t MatchMakerSession() const { return _matchMakerSession; }

    const BattleMatchSetting& Settings() const { return _matchSetting; }
    EntityType MatchId() const { return _matchSetting.MatchId(); }
    EntityType MapId() const { return _matchSetting.MapId(); }
    EGameMode Mode() const { return _matchSetting.Mode(); }
    EMapAppearance Appearance() const { return _matchSetting.Appearance(); }
    uint8_t Tier() const { return _tier; }
    uint8_t Level() const { return _level; }
    Vec3 CurrentWind() const { return _wind; }

    EState State() const { return _state; }
    /// A change lifts every seat that is in a lower state.
    void SetState(EState state);
    /// Of one seat, which may finish ahead of its session.
    void SetState(EState state, PlayerId player) { _statePerPlayer[player.Player()] = state; }
    StructArray16<EState> GetPlayerStates() const { return _statePerPlayer; }

    float PlayTimeSynced() const { return _playTimeSynced; }
    void UpdatePlayTime(float deltaTime) { _playTimeSynced += deltaTime; }
    TimeSpan MatchTimeLeft() const;
    /// Who dies late in the match waits longer.
    float GetRespawnDelay(float diedPlayTime) const;

    /// On a client: takes over the scores and, as the state of the session, that of the local player's seat.
    void SyncFrom(const NetGameModeData& serverGame, PlayerId localPlayer, bool updateTime);

    bool BotsRebalanced() const { return Flags[0]; }
    void SetBotsRebalanced(bool value) { Flags.Set(0, value); }
    bool DisallowMobHit() const { return Flags[1]; }
    void SetDisallowMobHit(bool value) { Flags.Set(1, value); }

    bool IsHost = false;
    Guid BattleKey;
    Guid AutoTestKey;
    float LastSpawnTime = 0;  // play time
    GameScore Score;
    uint8_t ReceivedGamers = 0;  // first joins
    uint8_t TeamRnd = 0;         // the team of the first seat
    uint8_t SpawnedPlayersCount = 0;
    uint8_t GamersMatched = 0;  // by the match maker
    uint8_t BotRebalanceLevel = 0;
    ByteFlags Flags;
    DateTime StartTime;
    bool StateFirstEnter = false;

private:
    EState _state = EState::None;
    StructArray16<EState> _statePerPlayer;
    uint32_t _matchMakerSession = 0;
    uint16_t _sessionId = 0;
    uint8_t _tier = 0;
    uint8_t _level = 0;
    float _playTimeSynced = 0;
    Vec3 _wind;
    BattleMatchSetting _matchSetting;
};

}  // namespace modes
