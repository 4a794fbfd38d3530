/*
 * Stores what the match maker sends and wakes whoever waits for a request's status. Connection
 * data is kept until the next arrives, because the status of a start request is turned into an
 * analytics event that describes the match from that stored data. So the data has to come before
 * the status for the event to match.
 */
#include "lobby_service/host/match_maker_cache.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "services/analytics/analytics.h"

namespace lobby_service {

void MatchMakerCache::SwitchDayNight() {
    _environment = _environment == EMapAppearance::Day ? EMapAppearance::Night : EMapAppearance::Day;
}

void MatchMakerCache::StatusMessage(EMatchMakerMessage msg, EMessageStatus status) {
    Debug::Log("[MatchMakerCache] - StatusMessage: Received message {0} with status {1}", EnumName(msg),
               EnumName(status));
    if (msg == EMatchMakerMessage::StartMatch) AnalyticsSendBattleTry(status);
    // Extracting the entry before the call lets the callback subscribe again to the same message:
    // the new entry waits for the next status. The callback runs before the awaiting task gets its
    // result.
    if (auto callback = _callbacks.extract(msg)) callback.mapped()(status);
    if (auto awaiter = _awaitersCompletionSources.extract(msg)) awaiter.mapped().SetResult(status);
}

void MatchMakerCache::ConnectToBattle(const BattleConnectData& data) {
    Debug::Log(Modules::Matchmaker,
               "[MatchMakerCache] - ConnectToBattle: Connecting to {0}:{1}, match id {2}, timer {3}, match type {4}",
               data.Host, data.Port, data.SessionId, data.PrepareTime, data.MatchType);
    _lastBattleDataReceived = data;
}

void MatchMakerCache::ReceiveMatches(const std::vector<RunningMatch>& matches) {
    _openMatches = matches;
    Debug::Log(Modules::Matchmaker, "[MatchMakerCache] - ReceiveMatches: Received {0} matches", matches.size());
    // Fires after the list is stored, so listeners that read it see the new matches.
    MatchListUpdated();
}

void MatchMakerCache::AnalyticsSendBattleTry(EMessageStatus status) const {
    // Done ahead of the early return, so the state is reset even when no event is sent.
    Analytics::FPS::SetCollectState(Analytics::FPSState::None);
    const BattleConnectData& battle = _lastBattleDataReceived;
    // Mends a throw: before any connection data (a start refused at once) there is no match whose record the event
    // needs, and the throw would keep the reply from the request's callback.
    if (!battle.MatchType.Exists()) return;
    const auto& match = battle.MatchType.RequiredInfo<MatchInfo>();
    const bool ok = status == EMessageStatus::Ok;
    // An onboarding match sends its own element as the number; others send the count including
    // this try, so 41 matches played gives 42. Any status but Ok is sent as "timeout" with an
    // empty key.
    Analytics::BattleTry(
        {EnumName(match.Mode()), match.GetMatchSettingForLevel(battle.Level).Duration,
         match.MapId().RequiredInfo<MapInfo>().MapSceneName()},
        match.GetMatchKind(),
        IsOnboarding(battle.MatchType) ? battle.MatchType.Element() : _profileCache.Stats().MatchPlayed() + 1,
        ok ? Format("{0}:{1}", battle.Host, battle.Port) : "timeout", ok ? battle.BattleKey.ToString() : "");
}

}  // namespace lobby_service
