#include "net/http/network_battle_profile_api.h"

#include "engine/frame/time.h"
#include "engine/platform/deployment.h"
#include "engine/platform/http.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "net/manager/network_manager_settings.h"

namespace net {
namespace {

Task<Bytes> PostResults(uint64_t uid, BattleResults results) {
    const std::string host = NetworkManagerSettings::ProfileServerHost();
    const std::string secret = Deployment::Get("RESULTS_ROUTE_SECRET");
    if (host.empty() || secret.empty()) {
        Debug::LogError("[NetworkBattleProfileApi] - ApplyResultsAsync: LOBBY_URL or RESULTS_ROUTE_SECRET is not set");
        co_return Bytes();
    }
    const std::string body =
        Format("{{\n\"Uid\":\"{0}\",\n\"Data\": {1} }}", uid, QuarnSerializableJsonExtensions::ToJson(results, true));
    HttpRequest request = HttpRequest::Post(host + "/" + secret + "/apply-battle-results", body, "application/json");
    request.TimeoutSeconds = 0;
    Debug::Log("[NetworkBattleProfileApi] - ApplyResultsAsync for uid:{0} send to: {1}", uid, host);

    const int64_t start = Time::UtcMilliseconds();
    const HttpClient client;
    const HttpResponse response = co_await client.Fetch(std::move(request));
    const int64_t elapsed = Time::UtcMilliseconds() - start;
    if (!response.IsSuccess()) {
        Debug::LogError("[NetworkBattleProfileApi] - ApplyResultsAsync: Result: Error.   Time spend {0}\n{1}", elapsed,
                        response.Error);
        co_return Bytes();
    }
    Debug::Log("[NetworkBattleProfileApi] - ApplyResultsAsync: Result: OK.   Time spend {0}", elapsed);
    co_return Bytes(response.Body.begin(), response.Body.end());
}

}  // namespace

Task<Bytes> NetworkBattleProfileApi::ApplyResultsAsync(uint64_t uid, BattleResults results) {
    Debug::Log("[NetworkBattleProfileApi] - ApplyResultsAsync for uid:{0}", uid);
    try {
        co_return co_await PostResults(uid, std::move(results));
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    co_return Bytes();
}

}  // namespace net
