#include "lobby_host/lobby_services.h"

#include "gamedata/runtime/game_core.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "profile/requests/profile_api_router.h"

namespace lobby_host {
namespace {

constexpr int kMostRuns = 8;  // of one request whose profile others keep writing meanwhile

/// A client numbers its requests from 1 at each start, and may repeat one under a later session of the same run. The
/// receipt's key is "route:player:run:number"; the player is known only once the session is read.
std::string ReceiptSuffix(const Envelope& request) {
    const auto run = Guid::TryParse(request.Text("Run"));
    return Format("{0}:{1}", run.value_or(Guid::NewGuid()).ToString("N"), request.Header.ProfileMsgSid());
}

std::string ReceiptKey(ERoute route, PublicId player, const std::string& suffix) {
    return Format("{0}:{1}:{2}", static_cast<int>(route), player.Raw(), suffix);
}

/// Tells the client to try again, as it does when a host is away.
HttpAnswer Busy() {
    return {HttpAnswer::kUnavailable, {}};
}

constexpr std::string_view kOverTheLimits = "[LobbyServices] - a client over its limits was asked to wait";

}  // namespace

/// A battle's results for one player. A player's own report also holds the session.
struct LobbyServices::ResultsReport {
    static std::optional<ResultsReport> TryParse(std::string_view body) {
        try {
            std::optional<nlohmann::ordered_json> parsed = JsonSerializer::ParseQuietly(body);
            if (!parsed) return std::nullopt;
            nlohmann::ordered_json& document = *parsed;
            const PublicId player(std::stoull(document.at("Uid").get<std::string>()));
            std::string session = document.value("Session", std::string());
            JsonSerializer data(std::move(document.at("Data")));
            return ResultsReport{player, BattleResults::CreateAndLoad(data), std::move(session)};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    PublicId Player;
    BattleResults Results;
    std::string Session;
};

LobbyServices::LobbyServices(RedisAddress redis)
    : _accounts(redis),
      _limits(RequestLimits::LocationFromDeployment(redis), RequestLimits::Settings::FromDeployment()) {
    _matchMaker.SetClientApi(&_noClient);
}

Task<HttpAnswer> LobbyServices::Answer(ERoute route, std::string body, std::string address) {
    if (route == ERoute::Results) co_return co_await ApplyResults(std::move(body));
    if (route == ERoute::PlayerResults) co_return co_await ApplyPlayerResults(std::move(body), std::move(address));
    std::optional<Envelope> request = Envelope::TryParse(body);
    if (!request) {
        co_await _limits.Admit(address, std::nullopt);
        _refusals.Error(address, "[LobbyServices] - a request that is no envelope was refused");
        co_return HttpAnswer{HttpAnswer::kBadRequest, {}};
    }
    if (request->Header.Encoding() != ENetworkEncoding::Json) {
        co_await _limits.Admit(address, std::nullopt);
        co_return HttpAnswer::Ok(ReplyBatch::Refusal(ESystemMessage::EncodingUnsupported));
    }
    if (route == ERoute::Profile && request->Header.IsSystemMessage()) {
        co_return HttpAnswer::Ok(co_await Connect(std::move(*request), std::move(address)));
    }

    const std::string session = request->Text("Session");
    const std::string prefix = std::to_string(static_cast<int>(route));
    const std::string suffix = ReceiptSuffix(*request);
    bool isAdmitted = false;
    for (int run = 0; run < kMostRuns; ++run) {
        // The match maker reads the profile too, so it is fetched with the session for either route.
        std::optional<AccountStore::Turn> turn = co_await _accounts.Begin(session, prefix, suffix, true);
        // Counted once, against the account when the session names one and against the address in any case.
        if (!isAdmitted && !co_await _limits.Admit(address, turn ? std::optional(turn->Player) : std::nullopt)) {
            _refusals.Error(address, kOverTheLimits);
            co_return HttpAnswer::Ok(ReplyBatch::Wait(request->Header));
        }
        isAdmitted = true;
        if (!turn) co_return HttpAnswer::Ok(ReplyBatch::Refusal(ESystemMessage::SessionError));
        if (turn->EarlierAnswer) co_return HttpAnswer::Ok(std::move(*turn->EarlierAnswer));
        const std::string key = ReceiptKey(route, turn->Player, suffix);
        if (route == ERoute::MatchMaker) {
            _accounts.Preload(turn->Player, std::move(turn->Profile.Stored));
            co_return HttpAnswer::Ok(
                co_await RunMatchMakerRequest(std::move(*request), turn->Player, key, turn->Online));
        }
        if (std::optional<std::string> answer = co_await RunProfileRequest(*request, *turn, key)) {
            co_return HttpAnswer::Ok(std::move(*answer));
        }
    }
    co_return Busy();
}

Task<std::string> LobbyServices::Connect(Envelope request, std::string address) {
    const ESystemMessage code{request.Header.MessageType};
    const auto named = request.Data.find("connectionId");
    const bool isNamed = named != request.Data.end() && named->is_string();
    const auto id = ConnectionId::TryDecodeFromString(isNamed ? named->get<std::string>() : "");
    const bool isConnect = code == ESystemMessage::Connect || code == ESystemMessage::CreateAccount;
    // Everybody can read a public id, so it signs nobody in.
    if (!isConnect || !id || id->IsNone() || id->Type == ETypeConnection::PublicId) {
        co_await _limits.Admit(address, std::nullopt);
        co_return ReplyBatch::Refusal(ESystemMessage::SessionError);
    }
    if (request.Text("GdInfoVersion") != std::to_string(GameCore::InfoVersion())) {
        co_await _limits.Admit(address, std::nullopt);
        co_return ReplyBatch::Refusal(ESystemMessage::VersionMismatch);
    }

    const std::optional<PublicId> known = _accounts.FindAccount(*id);
    bool isAdmitted = co_await _limits.Admit(address, known);
    if (isAdmitted && !known) isAdmitted = co_await _limits.AdmitNewAccount(address);
    if (!isAdmitted) {
        _refusals.Error(address, kOverTheLimits);
        co_return ReplyBatch::Wait(request.Header);
    }
    // A profile that this call has just stored is not read back.
    AccountStore::NewAccount account =
        known ? AccountStore::NewAccount{.Player = *known, .Profile = std::nullopt} : _accounts.CreateAccount(*id);
    const PublicId player = account.Player;
    PlayerProfile profile = account.Profile ? std::move(*account.Profile) : _accounts.Find(player).value();
    ReplyBatch reply;
    reply.SetOnline(_accounts.CountOnline(player));
    reply.AddSystem(ESystemMessage::Connect, {{"session", _accounts.OpenSession(player)}});
    // A client that has a saved profile does not ask for this one.
    ProfileClientApiTranscoder<JsonSerializer> client(&reply, nullptr);
    RequestContext(&profile, &client, &_accounts).SyncAllProfileToClient();
    co_return reply.ToString();
}

Task<std::optional<std::string>> LobbyServices::RunProfileRequest(const Envelope& request,
                                                                  const AccountStore::Turn& turn,
                                                                  const std::string& receiptKey) {
    const PublicId player = turn.Player;
    AccountStore::Opened opened = _accounts.Open(player, turn.Profile.Stored.value());
    PlayerProfile& profile = opened.Profile;
    ReplyBatch reply;
    reply.SetOnline(turn.Online);
    ProfileClientApiTranscoder<JsonSerializer> client(&reply, nullptr);
    RequestContext context(&profile, &client, &_accounts);
    context.SetAnalytics(request.Text("AnalyticsSession"), request.Text("AnalyticsAppKey"),
                         request.Text("AnalyticsInstall"), request.Text("AppVersion"), request.Text("AnalyticsIDFV"),
                         GameCore::InfoVersion(), {}, request.Text("AppsFlyerId"));
    ProfileApiRouter router(context);
    JsonProfileApiTranscoder requests(&router, nullptr);

    const EProfileApiMessage kind{request.Header.MessageType};
    const auto finish = [&](EMessageStatus status) {
        client.StatusMessage(kind, status, request.Header.ProfileMsgSid());
        return reply.ToString();
    };
    if (kind == EProfileApiMessage::RunCheat) co_return finish(EMessageStatus::Locked);
    EMessageStatus status{};
    try {
        status = (co_await requests.RunApiAction(request.Header, request.Data)).Status;
    } catch (const std::exception& error) {
        // The half-changed profile is dropped, so the client must not hear of it either.
        _refusals.Error(std::to_string(player.Raw()), "[LobbyServices] - a profile request failed: {0}", error.what());
        reply.Clear();
        co_return finish(EMessageStatus::ServerFail);
    }
    profile.ChangePublicId(player.ToString());  // no request makes a player somebody else
    std::string answer = finish(status);
    // A request that changed nothing stores nothing: asked again, it finds the same profile and answers the same.
    const std::optional<std::string> stored = AccountStore::EncodeChanged(profile, *opened.Before);
    if (!stored) co_return answer;
    if (co_await _accounts.Commit(player, turn.Profile, *stored, {receiptKey, answer}) ==
        AccountStore::ECommit::Stale) {
        co_return std::nullopt;
    }
    co_return answer;
}

Task<std::string> LobbyServices::RunMatchMakerRequest(Envelope request, PublicId player, std::string receiptKey,
                                                      int online) {
    ReplyBatch reply;
    reply.SetOnline(online);
    // The request's own transcoders, since others run while it waits. The match maker takes the client, the request's
    // name and the preloaded profile as the request starts, before its first wait.
    MmClientApiTranscoder<JsonSerializer> replies(&reply, nullptr);
    JsonMMApiTranscoder requests(&_matchMaker, replies);
    const auto fail = [&](const std::exception& error) {
        _refusals.Error(std::to_string(player.Raw()), "[LobbyServices] - a match maker request failed: {0}",
                        error.what());
    };
    _matchMaker.SetClientApi(&replies);
    _matchMaker.SetRequest(receiptKey);  // its repeat, after a lost answer, is told what this one was
    std::optional<Task<ApiResponse>> running;
    try {
        running = requests.RunApiAction(request.Header, request.Data, &reply, kDefaultCountry, player);
    } catch (const std::exception& error) {
        fail(error);
    }
    _matchMaker.SetClientApi(&_noClient);
    _matchMaker.SetRequest({});
    _accounts.Preload(player, std::nullopt);
    EMessageStatus status = EMessageStatus::ServerFail;
    try {
        if (running) status = (co_await *running).Status;
    } catch (const std::exception& error) {
        fail(error);
    }
    const EMatchMakerMessage type{request.Header.MessageType};
    replies.StatusMessage(type, status, request.Header.ProfileMsgSid());
    std::string answer = reply.ToString();
    Task<> kept = _accounts.Keep({receiptKey, answer});
    // A seat in a public match is kept with the request that took it, and the same request gets the same seat back:
    // its receipt only spares a repeat the work, so the answer need not wait for the receipt's disk sync as well.
    const auto mode = request.Data.find("privateMode");
    const bool isPublicSeat = type == EMatchMakerMessage::StartMatch && mode != request.Data.end() &&
                              *mode == static_cast<int>(EPrivateMode::Public);
    if (!isPublicSeat) co_await kept;
    co_return answer;
}

Task<HttpAnswer> LobbyServices::ApplyResults(std::string body) {
    const std::optional<ResultsReport> report = ResultsReport::TryParse(body);
    if (!report) co_return HttpAnswer{HttpAnswer::kBadRequest, {}};
    co_return co_await ApplyReport(*report);
}

Task<HttpAnswer> LobbyServices::ApplyPlayerResults(std::string body, std::string address) {
    const std::optional<ResultsReport> report = ResultsReport::TryParse(body);
    const std::optional<PublicId> player = report ? co_await _accounts.PlayerOf(report->Session) : std::nullopt;
    if (!co_await _limits.Admit(address, player)) {
        _refusals.Error(address, kOverTheLimits);
        co_return HttpAnswer{HttpAnswer::kTooManyRequests, {}};
    }
    if (!report) co_return HttpAnswer{HttpAnswer::kBadRequest, {}};
    // A session reports only its own player's battles, which ran in that player's game.
    if (player != report->Player) {
        _refusals.Error(address, player ? "[LobbyServices] - a battle's results for another player were refused"
                                        : "[LobbyServices] - a battle's results without a session were refused");
        co_return HttpAnswer{HttpAnswer::kForbidden, {}};
    }
    co_return co_await ApplyReport(*report);
}

Task<HttpAnswer> LobbyServices::ApplyReport(const ResultsReport& report) {
    const PublicId player = report.Player;
    const BattleResults& results = report.Results;
    const std::string key =
        Format("results:{0}:{1}:{2}", player.Raw(), results.BattleKey.ToString("N"), results.BattleNumber);
    for (int run = 0; run < kMostRuns; ++run) {
        AccountStore::Turn turn = co_await _accounts.BeginFor(player, key);
        if (turn.EarlierAnswer) co_return HttpAnswer::Ok(std::move(*turn.EarlierAnswer));
        if (!turn.Profile.Stored) co_return HttpAnswer{HttpAnswer::kNotFound, {}};
        AccountStore::Opened opened = _accounts.Open(player, *turn.Profile.Stored);
        PlayerProfile& profile = opened.Profile;
        const auto rewards = co_await LocalBattleProfileApi::ApplyResultsAsyncCore({&profile, nullptr, &_accounts},
                                                                                   player.Raw(), results);
        std::string answer(rewards.Binary.begin(), rewards.Binary.end());
        // Results that changed nothing still leave their receipt.
        const std::string stored = AccountStore::EncodeChanged(profile, *opened.Before).value_or(*turn.Profile.Stored);
        if (co_await _accounts.Commit(player, turn.Profile, stored, {key, answer}) == AccountStore::ECommit::Done) {
            co_return HttpAnswer::Ok(std::move(answer));
        }
    }
    co_return Busy();
}

}  // namespace lobby_host
