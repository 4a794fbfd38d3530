#include "lobby_host/run.h"

#include "core/bundles/asset_refs.h"
#include "core/bundles/bundle_manager.h"
#include "core/game/game_core.h"
#include "core/register_types.h"
#include "engine/frame/frame_loop.h"
#include "engine/platform/deployment.h"
#include "engine/scene/scene.h"
#include "framework/log/throttled_log.h"
#include "framework/register_types.h"
#include "gamedata/register_types.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/game_storage_settings.h"
#include "gamedata/storage/redis_pipeline.h"
#include "lobby_host/limits/request_limits.h"
#include "lobby_host/limits/shared_log_budget.h"
#include "lobby_host/lobby_services.h"
#include "lobby_host/workers.h"

namespace lobby_host {
namespace {

constexpr int kDefaultLobbyPort = 8480;
constexpr std::chrono::milliseconds kLongestSleep{5};  // between frames, for the match maker's timers
constexpr int kRequestsPerFrame = 32;                  // so that a crowd cannot starve the match maker's timers
constexpr std::chrono::seconds kRepeatInterval{60};    // in which a client-made error is logged once

bool isPortShared = false;  // set before the workers are made, and so the same in each

}  // namespace

Task<> StartLobbyCore() {
    for (const auto add : {framework::RegisterTypes, gamedata::RegisterTypes, core::RegisterTypes}) {
        add(TypeRegistry::Current());
    }
    Deployment::Set("BATTLE_STORAGE_TYPE", "db");
    Environment::Current().ReadEnvFromDeployment();
    GameStorageSettings::Init();
    co_await BundleManager::Init(true);
    const ObjectTemplate coreObject =
        co_await LoadAssetTyped<ObjectTemplate>(AssetRef(std::string(GameCoreOrvane::kTemplate)));
    coreObject.Instantiate(nullptr);
}

namespace {

HttpFront::Settings FrontSettings() {
    HttpFront::Settings settings{.Address = Deployment::Get("LOBBY_LISTEN", "127.0.0.1"),
                                 .Port = Deployment::GetInt("LOBBY_PORT", kDefaultLobbyPort),
                                 .PublicUrl = {},
                                 .ResultsSecret = Deployment::Get("RESULTS_ROUTE_SECRET"),
                                 .CertificateFile = Deployment::Get("LOBBY_TLS_CERTIFICATE"),
                                 .KeyFile = Deployment::Get("LOBBY_TLS_KEY"),
                                 .Proxy = Deployment::Get("LOBBY_PROXY"),
                                 .ProxyKey = Deployment::Get("LOBBY_PROXY_KEY"),
                                 .IsPortShared = isPortShared};
    const char* scheme = settings.CertificateFile.empty() ? "http" : "https";
    settings.PublicUrl = Deployment::Get("LOBBY_URL", Format("{0}://{1}:{2}", scheme, settings.Address, settings.Port));
    return settings;
}

/// Answers one request; a request that is dropped unanswered, as at the end, is told that the host is away.
Task<> Serve(LobbyServices* services, HttpFront::Request request) {
    struct Answering {
        ~Answering() {
            if (Reply) Reply({});
        }
        std::function<void(HttpAnswer)> Reply;
    } answering{std::move(request.Reply)};
    HttpAnswer answer;
    try {
        answer = co_await services->Answer(request.Route, std::move(request.Body), std::move(request.Address));
    } catch (const std::exception& error) {
        Debug::LogError("[LobbyHost] - a request failed: {0}", error.what());
    }
    std::exchange(answering.Reply, {})(std::move(answer));
}

/// Starts each request as it comes, so that many wait for Redis side by side, and sleeps between frames until a
/// request or a reply from Redis comes.
Task<> AnswerRequests() {
    RedisAddress redis = RedisAddress::Parse(GameStorageSettings::BattleStorage().Location());
    redis.Password = Environment::Current().BattleStoragePass;
    MatchMaker::SetBattleServerHost(Environment::Current().BattleHost);
    if (const int lines = SharedLogBudget::LinesPerMinuteFromDeployment(); lines > 0) {
        LogThrottle::SetBudget(std::make_shared<SharedLogBudget>(RequestLimits::LocationFromDeployment(redis), lines));
    }
    LobbyServices services(redis);
    HttpFront front(FrontSettings());
    TaskSet serving;  // dropped ahead of what the requests use
    FrameLoop::SetTargetFrameRate(0);
    while (true) {
        for (int i = 0; i < kRequestsPerFrame; ++i) {
            std::optional<HttpFront::Request> request = front.Take();
            if (!request) break;
            serving.Add(Serve(&services, std::move(*request)));
        }
        RedisPipeline::WaitForReplies(front.Arrivals(), kLongestSleep);
        co_await NextFrame();
    }
}

}  // namespace

Task<> RunLobbyHost() {
    ThrottledLog::ThrottleEveryLine(kRepeatInterval);
    try {
        co_await StartLobbyCore();
        co_await AnswerRequests();
    } catch (const std::exception& error) {
        EngineLog::Error(error.what());
        Application::Quit(EXIT_FAILURE);
    }
}

int RunLobbyWorkers(const std::function<int()>& serve) {
    const int count = Workers::CountFromSettings();
    if (count > 1) {
        const HttpFront::Settings settings = FrontSettings();
        if (!HttpFront::IsPortFree(settings.Address, settings.Port)) {
            EngineLog::Error(Format("Cannot listen on {0}:{1}", settings.Address, settings.Port));
            return EXIT_FAILURE;
        }
        isPortShared = true;
    }
    return Workers::Run(count, serve);
}

}  // namespace lobby_host
