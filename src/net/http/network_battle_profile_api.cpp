#include "net/http/network_battle_profile_api.h"

#include <nlohmann/json.hpp>

#include "engine/frame/time.h"
#include "engine/platform/deployment.h"
#include "engine/platform/http.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "net/http/http_peer.h"
#include "net/manager/network_manager_settings.h"

namespace net {
namespace {

constexpr int kTooManyRequests = 429;
constexpr int kMaxWaits = 5;
constexpr float kWaitSeconds = 5;  // the host's counting window is shorter

/// Where the report goes and what it carries besides the results; nothing when a setting or the session is missing.
std::optional<std::pair<std::string, std::string>> RouteOf(NetworkBattleProfileApi::EReporter reporter) {
    const std::string host = NetworkManagerSettings::ProfileServerHost();
    if (host.empty()) return std::nullopt;
    // A player's program carries no secret that anyone could read out of it: it reports over its own session, which
    // the host checks, and only the battle server knows the route's secret.
    if (reporter == NetworkBattleProfileApi::EReporter::Player) {
        if (HttpPeer::Session().empty()) return std::nullopt;
        return std::pair(host + "/apply-battle-results",
                         "\"Session\": " + nlohmann::json(HttpPeer::Session()).dump() + ",\n");
    }
    const std::string secret = Deployment::Get("RESULTS_ROUTE_SECRET");
    if (secret.empty()) return std::nullopt;
    return std::pair(host + "/" + secret + "/apply-battle-results", std::string());
}

Task<Bytes> PostResults(NetworkBattleProfileApi::EReporter reporter, uint64_t uid, BattleResults results) {
    const auto route = RouteOf(reporter);
    if (!route) {
        Debug::LogError(
            reporter == NetworkBattleProfileApi::EReporter::Player
                ? "[NetworkBattleProfileApi] - ApplyResultsAsync: LOBBY_URL is not set, or there is no session"
                : "[NetworkBattleProfileApi] - ApplyResultsAsync: LOBBY_URL or RESULTS_ROUTE_SECRET is not set");
        co_return Bytes();
    }
    const std::string body = Format("{{\n{0}\"Uid\":\"{1}\",\n\"Data\": {2} }}", route->second, uid,
                                    QuarnSerializableJsonExtensions::ToJson(results, true));
    Debug::Log("[NetworkBattleProfileApi] - ApplyResultsAsync for uid:{0} send to: {1}", uid,
               NetworkManagerSettings::ProfileServerHost());

    const int64_t start = Time::UtcMilliseconds();
    const HttpClient client;
    HttpResponse response;
    // The host refuses a peer past its rate for a while; giving up at once would lose the battle's rewards.
    for (int waits = 0;; ++waits) {
        HttpRequest request = HttpRequest::Post(route->first, body, "application/json");
        request.TimeoutSeconds = 0;
        response = co_await client.Fetch(std::move(request));
        if (response.Status != kTooManyRequests || waits == kMaxWaits) break;
        co_await WaitUntilOrTimeout([] { return false; }, kWaitSeconds);
    }
    const int64_t elapsed = Time::UtcMilliseconds() - start;
    if (!response.IsSuccess()) {
        Debug::LogError("[NetworkBattleProfileApi] - ApplyResultsAsync: Result: Error.   Time spend {0}\n{1}", elapsed,
                        response.Error.empty() ? std::to_string(response.Status) : response.Error);
        co_return Bytes();
    }
    Debug::Log("[NetworkBattleProfileApi] - ApplyResultsAsync: Result: OK.   Time spend {0}", elapsed);
    co_return Bytes(response.Body.begin(), response.Body.end());
}

}  // namespace

Task<Bytes> NetworkBattleProfileApi::ApplyResultsAsync(uint64_t uid, BattleResults results) {
    Debug::Log("[NetworkBattleProfileApi] - ApplyResultsAsync for uid:{0}", uid);
    try {
        co_return co_await PostResults(_reporter, uid, std::move(results));
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    co_return Bytes();
}

}  // namespace net
