/*
 * Obtains the init document that tells a client where its services are, and keeps the last good
 * one in one shared slot. A fetch asks for the document over HTTP, turns the body into a structure
 * whose absent keys keep their defaults, and puts the result in the slot. Forced offline mode
 * fills the slot from the current settings instead, without a request. A failed request leaves the
 * slot as it was, so callers must be ready for an older document or none.
 */
#include "net/manager/init_data.h"

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/platform/guid.h"
#include "engine/platform/http.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "net/manager/network_manager_settings.h"
#include "services/analytics/analytics.h"

namespace net {
namespace {

constexpr float kInitRequestSeconds = 5;
constexpr float kOfflineSupportTimeout = 30;

struct CachedInitData {
    std::optional<InitData> Document;
};

// "offline" matches no status that ServerStatus() knows, so it reads as Unknown and starts neither
// maintenance nor the client update mode. The addresses are the ones already in use, so applying
// this document hands back the same hosts.
InitData OfflineDocument() {
    InitData data;
    data.active = true;
    data.servers_status = "offline";
    data.servers_support_timeout = kOfflineSupportTimeout;
    data.harrowlog_url = Analytics::GetHarrowlogAnalyticsHost();
    data.profile_url = NetworkManagerSettings::ProfileServerHost();
    data.matchmaker_url = NetworkManagerSettings::MatchMakerServerHost();
    return data;
}

/// Empty when the request fails.
Task<std::string> FetchInitDocument() {
    const std::string path = NetworkManagerSettings::GetInitDataPath();
    Debug::Log("[InitDataManager] - GetInitData: {0}", path);
    // The fresh id gives each request a URL of its own.
    HttpRequest request =
        HttpRequest::Get(Deployment::Get("INIT_URL") + "/" + path + "?id=" + Guid::NewGuid().ToString());
    request.TimeoutSeconds = kInitRequestSeconds;
    Debug::Log("[InitDataManager] - GetInitData: {0}", request.Url);
    // An unsuccessful response and an exception both end in the empty string below, so the caller
    // has a single failure case to test.
    try {
        // A client of its own has no cookies, so none of an earlier request goes with this one.
        const HttpClient client;
        const HttpResponse response = co_await client.Fetch(std::move(request));
        if (response.IsSuccess()) co_return response.Body;
        Debug::Log("[InitDataManager] - GetInitData: switch to ocdn because of {0}", response.Error);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    co_return std::string();
}

}  // namespace

InitData InitData::FromJson(std::string_view json) {
    const auto document = JsonSerializer::Parse(json);
    InitData data;
    // The member's present value serves as the fallback: an absent key changes nothing, while a
    // key with a value of the wrong type throws.
    const auto read = [&](const char* key, auto& member) { member = document.value(key, member); };
    read("active", data.active);
    read("servers_status", data.servers_status);
    read("servers_support_timeout", data.servers_support_timeout);
    read("init_timeout", data.init_timeout);
    read("harrowlog_url", data.harrowlog_url);
    read("harrowlog_timeout", data.harrowlog_timeout);
    read("profile_url", data.profile_url);
    read("matchmaker_url", data.matchmaker_url);
    read("google_play_auth_enable", data.google_play_auth_enable);
    read("localization_version", data.localization_version);
    // A zero in the document means the default too: "init_timeout": 0 gives 5 seconds, just as
    // leaving the key out does.
    if (data.init_timeout == 0) data.init_timeout = kDefaultInitTimeout;
    if (data.harrowlog_timeout == 0) data.harrowlog_timeout = kDefaultHarrowlogTimeout;
    return data;
}

// The comparison is exact, so "Online" with a capital gives Unknown, as does an empty status.
ServerStatus InitData::ServerStatus() const {
    if (servers_status == "online") return ServerStatus::Online;
    if (servers_status == "support") return ServerStatus::Support;
    if (servers_status == "needClientUpdate" || servers_status == "update") return ServerStatus::NeedClientUpdate;
    return ServerStatus::Unknown;
}

std::string InitData::ToString() const {
    return Format("active {0}, online {1}, server {2}", active, "online", EnumName(ServerStatus()));
}

// The reference is to the slot itself, so a later fetch or discard shows through it; copy the
// value to keep it across a wait.
const std::optional<InitData>& InitDataManager::LastInitData() {
    return Service<CachedInitData>().Document;
}

void InitDataManager::DiscardInitData() {
    Service<CachedInitData>().Document.reset();
}

Task<std::optional<InitData>> InitDataManager::GetInitData() {
    std::optional<InitData>& cached = Service<CachedInitData>().Document;
    if (NetworkManagerSettings::ConnectMode() == EConnectMode::ForceOffline) co_return cached = OfflineDocument();

    // The default is stored before anything can fail, so after a failed fetch the preference holds
    // 5 and not the timeout of an earlier document.
    Prefs::SetFloat(InitTimeoutKey, InitData::kDefaultInitTimeout);
    if (Device::Current().Reachability == ENetworkReachability::NotReachable) {
        Debug::LogWarning("[InitDataManager] - GetInitData: No internet connection");
        co_return cached;
    }
    const std::string body = co_await FetchInitDocument();
    // "{}" would parse well, but into a document of bare defaults that replaced a good one.
    if (body.empty() || body == "{}") {
        Debug::LogWarning("[InitDataManager] - GetInitData: receive incorrect init data - {0}", body);
        co_return cached;
    }
    Debug::Log("[InitDataManager] - GetInitData: json: {0}", body);
    // Parsing comes before the assignment, so a text that throws leaves the earlier document in
    // place.
    cached = InitData::FromJson(body);
    Prefs::SetFloat(InitTimeoutKey, cached->init_timeout);
    co_return cached;
}

}  // namespace net
