/*
 * Runs the lobby scene from arrival to departure. Awake registers the manager and subscribes to
 * the profile and network services, Start spawns a sequence that brings up sound, popups, the last
 * window and notification tasks, and Update does its own work only once that sequence has
 * finished. OnDestroy remembers the window on view and undoes the subscriptions. What must survive
 * between visits goes through Shared(), where windows are remembered by the field names given in
 * Describe. The camera methods at the end place the view and switch the hero's layer on or off.
 */
#include "lobby_ui/shell/meta_game_view.h"

#include "core/game/state_manager.h"
#include "core/notifications/notifications_manager.h"
#include "core/settings/game_settings.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/badges/notification_manager.h"
#include "lobby_ui/feedback/activate_promocode_popup.h"
#include "lobby_ui/identity/rename_popup_view.h"
#include "lobby_ui/popups/choice_variants.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "lobby_ui/widgets/look_around.h"
#include "lobby_ui/widgets/transform_link.h"
#include "services/analytics/analytics.h"
#include "ui/debug/debug_console.h"

namespace lobby_ui {
namespace {

constexpr float kStartBlackoutSeconds = 1.5f;
constexpr float kStartDelay = 0.1f;
constexpr float kNotificationRewardsDelay = 2;
constexpr int kLobbyPreloadStep = 120;

void LogMemoryUse() {
    const auto [reserved, allocated, unused] = MemoryUse::Measure().Megabytes();
    Debug::LogLobby("[Lobby] - Awake: Total reserved memory {0:F2} MB", reserved);
    Debug::LogLobby("[Lobby] - Awake: Allocated memory {0:F2} MB", allocated);
    Debug::LogLobby("[Lobby] - Awake: Reserved but not allocated memory {0:F2} MB", unused);
}

// A preference of 1 turns the log on; any other value leaves the setting as it was.
void ApplyLogSwitch() {
    // A reference, so the assignment below changes the game's settings themselves and not a local
    // copy.
    bool& keepLog = Game::Settings()->WasDebugConsoleEnabledManually;
    if (Prefs::GetInt(GameSettings::Logs_ManuallyEnabled_Key) == 1) {
        Debug::LogLobby("[MetaGameView] - Start: Logs Manually Enabled");
        keepLog = true;
        EngineLog::SetFilter(ELogSeverity::Info);
        DebugConsole::Init(false);
    }
    if (!keepLog) Debug::LogLobby("[Lobby] - Awake: Logs are disabled");
    // Comes last so that the line about disabled logs is handed over before the log is switched
    // off.
    EngineLog::SetEnabled(keepLog);
}

/// The openers that the lobby's manager declares itself, by field name.
std::vector<std::pair<std::string_view, OpenerRoot*>> OwnOpeners(MetaGameView& manager) {
    std::vector<std::pair<std::string_view, OpenerRoot*>> openers;
    const MetaType& openerType = TypeOf<OpenerRoot>();
    // Goes by the described fields, so an opener that Describe leaves out is neither remembered
    // nor reopened.
    for (const MetaField& field : TypeOf<MetaGameView>().Fields) {
        if (!field.Type().IsA(openerType)) continue;
        void* member = reinterpret_cast<char*>(&manager) + field.Offset;
        // The openers have different classes, so the address is first found from the field's
        // offset and then converted from the field's own type to the common base. A plain
        // reinterpretation as OpenerRoot would be wrong wherever the base does not sit at the
        // start.
        openers.emplace_back(field.Name, static_cast<OpenerRoot*>(field.Type().Cast(member, openerType)));
    }
    return openers;
}

EntityType NotificationReward(const std::string& key) {
    return Game::Info().LocalNotificationInfo().GetFirebaseLootboxReward(key);
}

}  // namespace

void MetaGameView::CameraPosition::Describe(TypeBuilder<CameraPosition>& type) {
    type.Field("State", &CameraPosition::State).Field("OriginPosition", &CameraPosition::OriginPosition);
}

// The opener names given here are also what RememberLastWindow stores and ReopenLastWindow
// compares with. Each string has to stay paired with its own member, or another window would be
// reopened.
void MetaGameView::Describe(TypeBuilder<MetaGameView>& type) {
    type.Base<CommonUIManager>()
        .Field("_controlCentreWindow", &MetaGameView::_controlCentreWindow)
        .Field("_battlesArenaWindow", &MetaGameView::_battlesArenaWindow)
        .Field("_battlesChallengeWindow", &MetaGameView::_battlesChallengeWindow)
        .Field("_battlesLocationWindow", &MetaGameView::_battlesLocationWindow)
        .Field("_briefingWindow", &MetaGameView::_briefingWindow)
        .Field("_matchConditionWindow", &MetaGameView::_matchConditionWindow)
        .Field("_lootWindow", &MetaGameView::_lootWindow)
        .Field("_arsenalV3Window", &MetaGameView::_arsenalV3Window)
        .Field("_arsenalPreviewWindow", &MetaGameView::_arsenalPreviewWindow)
        .Field("_perksWindow", &MetaGameView::_perksWindow)
        .Field("_skinsWindow", &MetaGameView::_skinsWindow)
        .Field("_shopWindow", &MetaGameView::_shopWindow)
        .Field("_levelProgressWindow", &MetaGameView::_levelProgressWindow)
        .Field("_globalMapWindow", &MetaGameView::_globalMapWindow)
        .Field("_matchesMapWindow", &MetaGameView::_matchesMapWindow)
        .Field("_chooseMatchWindow", &MetaGameView::_chooseMatchWindow)
        .Field("_arenaWindow", &MetaGameView::_arenaWindow)
        .Field("_privateMatchWindow", &MetaGameView::_privateMatchWindow)
        .Field("_matchBrowserWindow", &MetaGameView::_matchBrowserWindow)
        .Field("_downloadAllMapsWindow", &MetaGameView::_downloadAllMapsWindow)
        .Field("_allEventsWindow", &MetaGameView::_allEventsWindow)
        .Field("_pveEventWindow", &MetaGameView::_pveEventWindow)
        .Field("_pvpEventWindow", &MetaGameView::_pvpEventWindow)
        .Field("_profileWindow_v2", &MetaGameView::_profileWindow_v2)
        .Field("_ranksWindow", &MetaGameView::_ranksWindow)
        .Field("_statisticsWindow", &MetaGameView::_statisticsWindow)
        .Field("_easterEggsWindow", &MetaGameView::_easterEggsWindow)
        .Field("_medalsWindow", &MetaGameView::_medalsWindow)
        .Field("_contractsWindow", &MetaGameView::_contractsWindow)
        .Field("_tasksWindow", &MetaGameView::_tasksWindow)
        .Field("_leaderboardsWindow", &MetaGameView::_leaderboardsWindow)
        .Field("_friendListWindow", &MetaGameView::_friendListWindow)
        .Field("EditScopeWindow", &MetaGameView::EditScopeWindow)
        .Field("EditHUDWindow", &MetaGameView::EditHUDWindow)
        .Field("_serverNoConnection", &MetaGameView::_serverNoConnection)
        .Field("_noInternetConnection", &MetaGameView::_noInternetConnection)
        .Field("_confirmUseCellularDataPopup", &MetaGameView::_confirmUseCellularDataPopup)
        .Field("_confirmPaymentPopup", &MetaGameView::_confirmPaymentPopup)
        .Field("_notEnoughMoneyPopup", &MetaGameView::_notEnoughMoneyPopup)
        .Field("_renamePopup", &MetaGameView::_renamePopup)
        .Field("_activatePromocodePopup", &MetaGameView::_activatePromocodePopup)
        .Field("_dailyRewardsPopup", &MetaGameView::_dailyRewardsPopup)
        .Field("_eventStartedPopup", &MetaGameView::_eventStartedPopup)
        .Field("_specialOfferPopup", &MetaGameView::_specialOfferPopup)
        .Field("_rateUsPopupView", &MetaGameView::_rateUsPopupView)
        .Field("_privateMatchPopup", &MetaGameView::_privateMatchPopup)
        .Field("_roomInvitePopup", &MetaGameView::_roomInvitePopup)
        .Field("_uiNotificationManager", &MetaGameView::_uiNotificationManager)
        .Field("_lobbyCamera", &MetaGameView::_lobbyCamera)
        .Field("_cameraPositions", &MetaGameView::_cameraPositions)
        .Field("_mainHero3DModel", &MetaGameView::_mainHero3DModel)
        .Field("_lobbyAmbient", &MetaGameView::_lobbyAmbient)
        .Field("_globalMapAmbient", &MetaGameView::_globalMapAmbient)
        .Field("_lobbyMusic", &MetaGameView::_lobbyMusic)
        .Field("_allMapBundles", &MetaGameView::_allMapBundles)
        .Bindable("IsOnboarding", &MetaGameView::IsOnboarding)
        .Callable("GoFightFast", &MetaGameView::GoFightFast)
        .Callable("OpenPrivateMatchPopup", &MetaGameView::OpenPrivateMatchPopup);
}

MetaGameView& MetaGameView::Current() {
    MetaGameView* lobby = GameView::Meta();
    if (!lobby) throw std::logic_error("The lobby is not loaded");
    return *lobby;
}

MetaGameView::ProcessWide& MetaGameView::Shared() {
    return Service<ProcessWide>();
}

RateUsPopupView& MetaGameView::RateUsPopupView() const {
    return *_rateUsPopupView;
}

UINotificationManager* MetaGameView::UINotificationManager() const {
    return _uiNotificationManager.Get();
}

void MetaGameView::Awake() {
    // Leaves before anything is connected or subscribed. OnDestroy makes the same check before it
    // unsubscribes.
    if (!IsGameReady()) {
        SetEnabled(false);
        return Debug::LogWarning("[MetaGameView] - Awake. Game is not ready. Doing nothing");
    }
    Time::SetScale(1);
    LogMemoryUse();
    WindowSwitch.Connect(this, &MetaGameView::OnWindowSwitch);
    // Current() throws until this has run.
    GameView::SetMeta(this);
    Graphics::Current().RenderPipeline = Game::Settings()->SerializedData.MetaGame;
    UIManager::Awake();
    Game::Network().ResetBattle();
    // Each subscription here needs its counterpart in OnDestroy, with the same message and method,
    // because the distributor belongs to the game and not to this scene.
    Game::ProfileDistributor().Subscribe(EProfileApiMessage::RunCheat, this, &MetaGameView::RebindAll_OnCheatSuccess);
    Game::ProfileDistributor().Subscribe(EProfileApiMessage::Validate, this, &MetaGameView::OnProfileValidated);
    Spawn(CheckTimersAsyncCycle());
}

void MetaGameView::Start() {
    Spawn(StartSequence());
}

Task<> MetaGameView::StartSequence() {
    int ticket = 0;
    GameView::ShowBlackout(kStartBlackoutSeconds, ticket, EAlphaChanel::Transparent);
    co_await Delay(kStartDelay);

    Analytics::Preload(kLobbyPreloadStep);
    Analytics::UI::Lobby();
    Analytics::UserProgressSlice();
    _lobbyAmbient.PlayLooped(this);
    _lobbyMusic.PlayLooped(this);
    // The exchange returns the old flag and clears it. On the first visit of a run it gives true,
    // so the launch counts as not applied and the start popups follow; on the next it gives false,
    // so the launch counts as applied and just new offers are shown. The line below reads the
    // value set here, so the two cannot be swapped.
    SetLaunchGameApplied(!std::exchange(Shared()._firstLaunchInLobby, false));
    Spawn(LaunchGameApplied() ? ShowNewOffers() : ShowStartPopups());
    CheckRateUsReady();
    WatchServiceModes();
    ApplyLogSwitch();
    // Before the notification tasks, so that a window which a notification asks for is opened
    // after the remembered one.
    ReopenLastWindow();
    ProcessNotificationTasksUI();
    // Does not hold up the sequence: the lines below run at once, and the notification rewards are
    // claimed 2 seconds later.
    RunAfter(kNotificationRewardsDelay, {}, [this] { ProcessNotificationTasksProfileApi(); });
    // Lets Update go past its early return. An early exit added above this line would leave
    // validation, room invites and gained loot unattended for the whole visit.
    _startFinished = true;
    Game::StateManager().SetProgress(MetaGameLoadingStageKind::Finish, 1);
}

// Connects to each signal and then asks for the mode itself, because a mode that began before the
// connection would otherwise go unnoticed here.
void MetaGameView::WatchServiceModes() {
    NetworkManager& network = Game::Network();
    network.OnServersInMaintenanceMode.Connect(this, &MetaGameView::NetworkOnServersInMaintenanceMode);
    if (network.IsMaintenanceMode()) NetworkOnServersInMaintenanceMode();
    network.OnNeedClientUpdateMode.Connect(this, &MetaGameView::NetworkOnNeedClientUpdateMode);
    if (network.IsNeedClientUpdateMode()) NetworkOnNeedClientUpdateMode();
}

void MetaGameView::NetworkOnServersInMaintenanceMode() {
    Game::Error(GameErrorType::ServerMaintenance);
}

void MetaGameView::NetworkOnNeedClientUpdateMode() {
    Game::Error(GameErrorType::OutdatedVersion);
}

void MetaGameView::Update() {
    UIManager::Update();
    // The windows' own update above runs from the first frame; the work below waits for
    // StartSequence, which spans several frames because of its delay.
    if (!_startFinished) return;
    ValidateOnceOnline();
    if (!_validatingProcess) ReportTimeAndLaunch();
    AnswerRoomInvite();

    ProfileClientDistributor& distributor = Game::ProfileDistributor();
    // Looked at once per frame, so OnGainLoot is called at most once in each update, even when
    // several loots are waiting.
    if (!distributor.GainedLoots().empty()) {
        OnGainLoot(distributor.GetGainedLoot(EGainLootMessageType::None, EntityType::None, false, false));
    }
}

void MetaGameView::OnDestroy() {
    if (_lobbyAmbient.IsPlaying()) _lobbyAmbient.Stop(this);
    if (_globalMapAmbient.IsPlaying()) _globalMapAmbient.Stop(this);
    // The fade is started but not waited for; the cast discards its result on purpose.
    if (_lobbyMusic.IsPlaying()) static_cast<void>(_lobbyMusic.StopWithFadeOut(this));
    // Has to come before the return below and while the current window and the openers can still
    // be compared.
    RememberLastWindow();
    // Clears the entry just when it is still this manager's, so that another lobby which has
    // registered itself in the meantime is not removed.
    if (GameView::Meta() == this) GameView::SetMeta(nullptr);
    if (!IsGameReady()) return;
    ProfileClientDistributor& distributor = Game::ProfileDistributor();
    distributor.Unsubscribe(EProfileApiMessage::RunCheat, {this, &MetaGameView::RebindAll_OnCheatSuccess});
    distributor.Unsubscribe(EProfileApiMessage::Validate, {this, &MetaGameView::OnProfileValidated});
    NetworkManager& network = Game::Network();
    network.OnServersInMaintenanceMode.Disconnect(this, &MetaGameView::NetworkOnServersInMaintenanceMode);
    network.OnNeedClientUpdateMode.Disconnect(this, &MetaGameView::NetworkOnNeedClientUpdateMode);
}

void MetaGameView::OnBackFromDesktop() {
    Application::Quit();
}

// Reports the name of the window's object without the word "Window", so "ShopWindow" becomes
// "Shop". OnShow uses the class name instead, which means that two windows of one class share a
// label in the frame rate figures but can differ here.
void MetaGameView::OnWindowSwitch(UIWindow& window) {
    Analytics::UI::WindowOpen(Replace(window.Owner().Name(), "Window", ""));
}

void MetaGameView::OnShow(UIWindow& window) {
    CommonUIManager::OnShow(window);
    Analytics::FPS::SetCollectState(Analytics::FPSState::Lobby, Replace(window.TypeName(), "Window", ""));
}

void MetaGameView::RememberLastWindow() {
    ProcessWide& memory = Shared();
    // Cleared first, so that the early return below, or a window without an opener here, leaves an
    // empty name and not the one from an earlier visit.
    memory._lastOpenedWindow.clear();
    memory._lastOpenedWindowHistoryData = CurrentEntryData();
    // Not the window on view: a briefing that has started its match has gone back already, but the scene goes before
    // it is hidden, and reopening it would bring back a window that the player has left.
    if (!CurrentWindow() || IsOnDesktop()) return;
    // By the window, not its class: the arena and the battles list are both battles windows, the challenge map and the
    // ladders both global maps, and the class alone would reopen the first of each pair.
    for (const auto& [name, opener] : OwnOpeners(*this)) {
        // Compares addresses: an opener matches when its original is the very object that owns the
        // current window.
        if (opener->Original != &CurrentWindow()->Owner()) continue;
        // Copies the characters into the shared string, which outlives this manager.
        memory._lastOpenedWindow = name;
        return;
    }
}

void MetaGameView::ReopenLastWindow() {
    const ProcessWide& memory = Shared();
    for (const auto& [name, opener] : OwnOpeners(*this)) {
        // An empty name equals no field name, so nothing opens after a visit that ended on the
        // desktop. The history data goes back to the opener as it was saved.
        if (name == memory._lastOpenedWindow) opener->Open(memory._lastOpenedWindowHistoryData);
    }
}

void MetaGameView::ProcessNotificationTasksUI() {
    using enum NotificationObtainCallBack;
    if (!Game::GameNotificationsManager()) return;
    auto& tasks = Game::GameNotificationsManager()->NotificationData;
    // Walks a separate map built from the tasks, because entries are erased from the original
    // inside the loop.
    for (const auto& [key, value] : GameNotification::DataMap(tasks)) {
        // Keys are matched against the spelling of the enumerators, so renaming a value of
        // NotificationObtainCallBack also changes which notifications are recognised.
        if (key == EnumName(open_lootbox)) _lootWindow.Open();
        if (key == EnumName(open_quests)) _contractsWindow.Open(EQuestGroup::Cuba);
        if (key == EnumName(open_choose_match)) _chooseMatchWindow.Open(&Game::Info().Matches().MultiplayerGroup());
        tasks.erase(key);
    }
}

void MetaGameView::ProcessNotificationTasksProfileApi() {
    if (!Game::GameNotificationsManager()) return;
    // Takes the whole list out and leaves an empty one behind before any request is made, so that
    // a later call does not claim the same box again.
    for (const auto& task : std::exchange(Game::GameNotificationsManager()->NotificationData, {})) {
        const EntityType box = NotificationReward(task.first);
        // A key without a reward gives None and is dropped. The answer of AddBox is not waited
        // for.
        if (!box.IsNone()) static_cast<void>(Game::ProfileApi().AddBox(box));
    }
}

Hero3DModel& MetaGameView::MainHero3DModel() const {
    return *_mainHero3DModel;
}

Object* MetaGameView::GetCameraTransformState(ECameraState state) const {
    // The first entry for a state wins; a second one with the same state is never reached.
    for (const CameraPosition& position : _cameraPositions) {
        if (position.State == state) return position.OriginPosition;
    }
    return nullptr;
}

void MetaGameView::SetCameraState(ECameraState state) {
    // Moves no camera directly: it gives the link on the camera's object a new origin to follow.
    // For a state without a place that origin is null.
    _lobbyCamera->Owner().Require<TransformLink>().SetOrigin(GetCameraTransformState(state));
}

void MetaGameView::ShowHero(ECameraState state, LobbyLookAround& lookAround, std::optional<WeaponItem> rifle) {
    // Uses the same place that the overload below gives to the camera, so that both start from one
    // origin.
    lookAround.SetUp(GetCameraTransformState(state), _mainHero3DModel->Owner());
    ShowHero(state, rifle);
}

void MetaGameView::ShowHero(ECameraState state, std::optional<WeaponItem> rifle) {
    SetCameraState(state);
    // Undoes an earlier HideHero; without it the model would be updated while the camera still
    // leaves out its layer.
    ShowHeroLayer();
    // EquippedWeapon() is evaluated even when a rifle is given, since it is an argument of
    // value_or, so the profile must be able to supply one in either case.
    _mainHero3DModel->UpdateModel(Game::ProfileCache().Characters().GetMobViewSkinData(),
                                  rifle.value_or(EquippedWeapon()));
}

void MetaGameView::HideHero() {
    // Clears just the hero's bit and keeps the other layers. If the layer were 3, the bit would be
    // 8, and a mask of 15 would become 7.
    _lobbyCamera->CullingMask &= ~(1 << Hero3DModel::kLayer);
}

void MetaGameView::ShowHeroLayer() {
    // Setting a bit that is already set changes nothing, so this may be called repeatedly, without
    // a HideHero in between.
    _lobbyCamera->CullingMask |= 1 << Hero3DModel::kLayer;
}

}  // namespace lobby_ui
