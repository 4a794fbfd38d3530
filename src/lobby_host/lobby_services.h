#pragma once

#include "framework/log/throttled_log.h"
#include "gamedata/storage/battle_storage.h"
#include "lobby_host/account_store.h"
#include "lobby_host/envelope.h"
#include "lobby_host/http_front.h"
#include "lobby_host/limits/request_limits.h"
#include "lobby_service/matchmaker/match_maker.h"
#include "lobby_service/messages/json_entries.h"

namespace lobby_host {

/// The profile service and the match maker, for all players. Any number of requests may be in flight at once, each
/// waiting for Redis while the others run. A request reads its player's profile and stores it, if it changed, only
/// where nobody else stored it meanwhile, and else runs again; so two requests of one player, here or in any other
/// process, take effect one after the other, and any number of these may serve the same players.
class LobbyServices : Pinned {
public:
    explicit LobbyServices(RedisAddress redis);

    /// `address` is the client's, for the limits.
    Task<HttpAnswer> Answer(ERoute route, std::string body, std::string address);

private:
    struct ResultsReport;

    Task<std::string> Connect(Envelope request, std::string address);
    /// None when the profile was written by another request while this one ran.
    Task<std::optional<std::string>> RunProfileRequest(const Envelope& request, const AccountStore::Turn& turn,
                                                       const std::string& receiptKey);
    Task<std::string> RunMatchMakerRequest(Envelope request, PublicId player, std::string receiptKey, int online);
    Task<HttpAnswer> ApplyResults(std::string body);
    Task<HttpAnswer> ApplyPlayerResults(std::string body, std::string address);
    Task<HttpAnswer> ApplyReport(const ResultsReport& report);

    AccountStore _accounts;
    RequestLimits _limits;
    ThrottledLog _refusals;  // keyed by the client's address or account, neither of which is written
    std::unique_ptr<IBattleStorage> _battles = IBattleStorage::Create();
    MatchMaker _matchMaker{_accounts, *_battles};
    /// Between requests, where the match maker's timers would tell a client something.
    MmClientApiTranscoder<JsonSerializer> _noClient{NullSender::Instance(), nullptr};
};

}  // namespace lobby_host
