/*
 * Draws a session's wind, moves the session through its states and works out the time left and the
 * respawn delay. SetState raises the seats along with the session, and SyncFrom goes through it
 * too, so a client's copy changes state in the same way when the server's record arrives.
 */
#include "modes/session/game_mode_data.h"

#include "battle/map/map.h"
#include "battle/world/game.h"
#include "battle_protocol/messages/net_records.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"

namespace modes {
namespace {

Vec3 DrawWind(const BattleMatchSetting& setting) {
    const auto& range = setting.GetMatchSetting().Wind;
    // The upper bound is exclusive, so the 1 lets the strongest wind be drawn: a range of 2 to 5
    // gives 2, 3, 4 or 5.
    const auto strength = static_cast<float>(Random::Range(range.Min(), range.Max() + 1));
    return Map::Current().GetRandomWindDir() * strength;
}

}  // namespace

// The wind is drawn from the parameter because _wind is declared, and so initialised, before
// _matchSetting.
GameModeData::GameModeData(const BattleMatchSetting& matchSetting, uint32_t matchMakerSession, bool isHost,
                           uint16_t sessionId, uint8_t level, uint8_t tier, Guid battleKey, Guid autoTestKey,
                           std::optional<Vec3> wind)
    : IsHost(isHost),
      BattleKey(battleKey),
      AutoTestKey(autoTestKey),
      StartTime(DateTime::UtcNow()),
      _matchMakerSession(matchMakerSession),
      _sessionId(sessionId),
      _tier(tier),
      _level(level),
      _wind(wind ? *wind : DrawWind(matchSetting)),
      _matchSetting(matchSetting) {
    SetDisallowMobHit(MatchId().RequiredInfo<MatchInfo>().DisallowMobHit());
    SetBotsRebalanced(GetTeamsCount(Mode()) == 1);  // with no other team there is nothing to balance
}

uint16_t GameModeData::ServerSessionId() const {
    if (IsHost) throw std::logic_error("A host session mirrors no other");
    return _sessionId;
}

void GameModeData::SetState(EState state) {
    // Returning here keeps a repeated state from raising StateFirstEnter again.
    if (state == _state) return;
    Debug::Log("[{0}] - {1}: {2} : {3} -> {4}", "GameModeData", "State", SessionId(), EnumName(_state),
               EnumName(state));
    _state = state;
    StateFirstEnter = true;
    // When the session enters GameLoop (20), a seat at Starting (10) rises to 20, while one
    // already at Done (100) stays there.
    for (EState& seat : _statePerPlayer) seat = std::max(seat, state);
}

TimeSpan GameModeData::MatchTimeLeft() const {
    switch (_state) {
        case EState::None:
        case EState::Init:
        case EState::Starting: return TimeSpan::FromSeconds(_matchSetting.Duration());
        case EState::GameLoop: return TimeSpan::FromSeconds(std::max(0.0f, _matchSetting.Duration() - _playTimeSynced));
        case EState::Ending:
        case EState::Done: return {};
    }
    throw std::out_of_range(Format("Unknown session state {0}", _state));
}

float GameModeData::GetRespawnDelay(float diedPlayTime) const {
    const auto& delay = _matchSetting.SpawnDelay();
    // With delays of 5 to 15 seconds and a match of 300, a death at 150 is halfway and waits 10
    // seconds.
    return Lerp(delay.Min(), delay.Max(), InverseLerp(0, _matchSetting.Duration(), diedPlayTime));
}

void GameModeData::SyncFrom(const NetGameModeData& serverGame, PlayerId localPlayer, bool updateTime) {
    if (updateTime) _playTimeSynced = serverGame.PlayTime;
    SetState(serverGame.PlayerStates[localPlayer.Player()]);
    Score = serverGame.Score;
}

}  // namespace modes
