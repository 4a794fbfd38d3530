/*
 * Holds the latest connection data, match list and map appearance for the lobby, along with those
 * waiting for a request's status. Incoming messages overwrite the stored values, and screens read
 * them through the getters. Waiting callbacks and tasks are kept per message and leave when its
 * status arrives.
 */
#pragma once

#include <map>

#include "engine/lifetime/signal.h"
#include "lobby_service/messages/match_maker_api.h"
#include "profile/player/player_profile.h"

namespace lobby_service {

/// The game's end of the match maker: keeps its latest answers for the lobby's screens.
class MatchMakerCache final : public IMatchMakerClientApi {
public:
    explicit MatchMakerCache(const PlayerProfile& profileCache) : _profileCache(profileCache) {}

    const BattleConnectData& LastBattleDataReceived() const { return _lastBattleDataReceived; }
    void SetLastBattleDataReceived(BattleConnectData data) { _lastBattleDataReceived = std::move(data); }
    const std::vector<RunningMatch>& OpenMatches() const { return _openMatches; }
    // The override wins while it is set; switching day and night then still changes the value
    // beneath it.
    EMapAppearance Environment() const { return _cheatEnv.value_or(_environment); }
    std::optional<EMapAppearance> CheatEnv() const { return _cheatEnv; }
    void SwitchDayNight();

    // Both are for the next status of that request.
    void SubscribeOnce(EMatchMakerMessage msg, Callback<EMessageStatus> callback) {
        // A second callback for the same message replaces the one still waiting.
        _callbacks[msg] = std::move(callback);
    }
    // Callers that ask before the status arrives share one completion source, created by the first
    // of them.
    Task<EMessageStatus> AwaitStatus(EMatchMakerMessage msg) { return _awaitersCompletionSources[msg].Result(); }

    void StatusMessage(EMatchMakerMessage msg, EMessageStatus status) override;
    void ConnectToBattle(const BattleConnectData& data) override;
    void ReceiveMatches(const std::vector<RunningMatch>& matches) override;
    void AnalyticsSendBattleTry(EMessageStatus status) const;

    Signal<> MatchListUpdated;

private:
    // Read for the count of matches played; it must outlive this object.
    const PlayerProfile& _profileCache;
    std::map<EMatchMakerMessage, Callback<EMessageStatus>> _callbacks;
    std::map<EMatchMakerMessage, CompletionSource<EMessageStatus>> _awaitersCompletionSources;
    BattleConnectData _lastBattleDataReceived;
    EMapAppearance _environment = EMapAppearance::Day;
    std::optional<EMapAppearance> _cheatEnv;
    std::vector<RunningMatch> _openMatches;
};

}  // namespace lobby_service
