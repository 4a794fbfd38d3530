// The core object, and the facade that forwards to it.

#include "core/game/game_core.h"

#include "core/entities/bootstrapper.h"
#include "core/game/state_manager.h"
#include "core/notifications/notifications_manager.h"
#include "engine/platform/deployment.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/localization/localization_info.h"

namespace core {
namespace {

// What the static functions of Game work on. The localizers and signals sit here and not in the
// core object, so they can be installed and connected before it wakes.
struct GameStatics {
    Handle<GameCoreOrvane> Core;
    Game::Localizer Localize;
    Game::TryLocalizeDelegate TryLocalize;
    Signal<GameNotificationType, const std::string&> _gameLog;
    Signal<GameErrorType, GameErrorCode> _gameError;
};

GameStatics& Statics() {
    return Service<GameStatics>();
}

std::string StatusLine(EMessageStatus status) {
    // Localized twice: first the status name, then the finished line as a key of its own. With no
    // localizer installed both come back as they went in, as "Common/Dict/", the name, ". Code: "
    // and the number.
    return Game::LocalizerFunc(
        Format("{0}. Code: {1}", Game::LocalizerFunc("Common/Dict/" + EnumName(status)), static_cast<int>(status)));
}

}  // namespace

// Awake uses the integrations and the settings data without a check, so these fields must be
// filled before it runs.
void GameCoreOrvane::Describe(TypeBuilder<GameCoreOrvane>& type) {
    type.Field("_stateManager", &GameCoreOrvane::_stateManager)
        .Field("_gameSettingsData", &GameCoreOrvane::_gameSettingsData)
        .Field("_clientIntegrations", &GameCoreOrvane::_clientIntegrations);
}

void GameCoreOrvane::Awake() {
    Debug::Log("[GameCoreOrvane] - Awake: isCLient: {0}", true);
    _clientIntegrations->SetActive(true);
    SetAppEvents();
    // A shown window keeps the screen awake and the frame loop runs in the background: the desktop gives both.
    Debug::Log("[GameCoreOrvane] - Awake: Logs are disabled");
    EngineLog::SetEnabled(false);

    // From here on IsAlive() is true and Game reaches this object, though Settings() stays null
    // until `_gameSettings` is made below.
    Statics().Core = this;
    _gameLobbyCore.Init();
    // The state manager loads scenes in Single mode, which replaces the loaded ones; the core
    // object must survive that.
    Scenes::KeepAcrossLoads(Owner());
    // The engine starts on the lobby's pipeline, as the first scene is the lobby's, so the player's samples reach it.
    Graphics::Current().RenderPipeline = _gameSettingsData.MetaGame;
    // Made here and not in the constructor, because it needs the settings data that is filled in
    // after construction.
    _gameSettings.emplace(_gameSettingsData);
    // A function and not a value, so a change of locale shows the next time the language is asked
    // for. English answers whenever there are no settings.
    LocalizationInfo::Current().Language = [] {
        return Game::Settings() ? Game::Settings()->Locale.Get() : SystemLanguage::English;
    };
}

void GameCoreOrvane::SetAppEvents() {
    // A desktop program has no address of its own besides the link that woke it, so the link stands for both.
    Application::DeepLinkActivated().Connect(this, [](const std::string& url) {
        Debug::Log("[GameCoreOrvane] - SetAppEvents. deepLinkActivated: {0} absurl:{0}", url);
    });
    Application::LowMemory().Connect(this, [] { Debug::Log("[GameCoreOrvane] - SetAppEvents: lowMemory"); });
    Application::Quitting().Connect(this, [] { Debug::Log("[GameCoreOrvane] - SetAppEvents: quitting"); });
    Application::WantsToQuit().Connect(this, [](bool& agreed) {
        Debug::Log("[GameCoreOrvane] - SetAppEvents: wantsToQuit");
        // The answer goes back through the reference, so this listener agrees to every request to
        // quit.
        agreed = true;
    });
}

void GameCoreOrvane::SetNotificationManager(GameNotificationsManager* manager) {
    _gameNotificationsManager = manager;
}

void GameCoreOrvane::SetBuildInfoAsset(std::string_view json) {
    BuildInfo info = BuildInfo::FromJson(json);
    // Must run before `InfoString` is read for the log, and both before `info` is moved into the
    // lobby core.
    info.BuildInfoString();
    Debug::LogBoot("[GameCoreOrvane] - LoadVersion: version {0}", info.InfoString);
    _gameLobbyCore.SetBuildInfo(std::move(info));
}

void GameCoreOrvane::OnPause(bool paused) {
    // The handle is empty until SetNotificationManager is called, and a pause may come earlier.
    if (_gameNotificationsManager) _gameNotificationsManager->OnPause(paused);
}

void GameCoreOrvane::OnDestroy() {
    // The worlds leave the frame loop before they are disposed, so that the loop is not left with
    // one that is gone.
    ECSBootstrapper::RestorePlayerLoop();
    EntityWorld::DisposeAll();
}

std::string Game::Ads_AppKey() {
    return Deployment::Get("ADS_APP_KEY");
}

bool Game::IsAlive() {
    return Statics().Core;
}

std::string Game::SaveDir() {
    return GameCore::SaveDir();
}

ActionTimeline& Game::Timeline() {
    return Statics().Core->_timeline;
}

const GDInfo& Game::Info() {
    return GameCore::Info();
}

uint16_t Game::InfoVersion() {
    return GameCore::InfoVersion();
}

BuildInfo Game::BuildInfo() {
    return GameCore::BuildInfo();
}

GameSettings* Game::Settings() {
    // Null both without a core object and while Awake has not yet made the settings. The pointer
    // leads into the core object, so ask again each time and do not keep it.
    return IsAlive() && Statics().Core->_gameSettings ? &*Statics().Core->_gameSettings : nullptr;
}

UpdateManager* Game::UpdateManager() {
    // Points at a member of the core object and is good only as long as that lives.
    return IsAlive() ? &Statics().Core->_updateManager : nullptr;
}

StateManager& Game::StateManager() {
    return *Statics().Core->_stateManager;
}

GameNotificationsManager* Game::GameNotificationsManager() {
    return Statics().Core->_gameNotificationsManager;
}

std::string Game::LocalizerFunc(const std::string& key) {
    return Statics().Localize ? Statics().Localize(key) : key;
}

std::optional<std::string> Game::LocalizerTryGetFunc(const std::string& key) {
    // An empty result lets the caller tell a missing text from a found one, which LocalizerFunc
    // hides by returning the key.
    return Statics().TryLocalize ? Statics().TryLocalize(key) : std::nullopt;
}

// Either function may be empty: the lookups test for that and fall back to the key or to no text.
void Game::SetLocalizer(Localizer localize, TryLocalizeDelegate tryLocalize) {
    Statics().Localize = std::move(localize);
    Statics().TryLocalize = std::move(tryLocalize);
}

Signal<GameNotificationType, const std::string&>& Game::GameLog() {
    return Statics()._gameLog;
}

void Game::LogInfo(EMessageStatus status) {
    LogInfo(StatusLine(status));
}

void Game::LogError(EMessageStatus status) {
    LogError(StatusLine(status));
}

Signal<GameErrorType, GameErrorCode>& Game::GameError() {
    return Statics()._gameError;
}

}  // namespace core
