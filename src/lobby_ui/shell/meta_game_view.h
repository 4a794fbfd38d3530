#pragma once

#include "core/bundles/asset_refs.h"
#include "framework/audio/audio_item.h"
#include "framework/messages/api_response.h"
#include "gamedata/economy/price.h"
#include "gamedata/ids/public_id.h"
#include "lobby_ui/match_cards/match_condition_window.h"
#include "lobby_ui/match_selection/battles_window.h"
#include "lobby_ui/match_selection/briefing_window.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "lobby_ui/shell/fast_battle.h"
#include "lobby_ui/shop/shop_window.h"

namespace engine {
class Camera;
}
namespace lobby_service {
struct GainedLoot;
}

namespace lobby_ui {

class ActivatePromocodePopup;
class Hero3DModel;
class LobbyLookAround;
class NotEnoughMoneyPopup;
class RateUsPopupView;
class RenamePopupView;
class DailyRewardsPopup;
class SpecialOfferPopup;
class UINotificationManager;

/// The lobby's window manager. It also keeps the profile in step with its service, places the camera, and hands the
/// player over to a battle.
class MetaGameView final : public CommonUIManager {
public:
    enum class ECameraState : int32_t {
        Default,
        BodySkinCharacter,
        ProfileWindow,
        HeadSkinCharacter,
        GlovesSkinCharacter,
        HatSkinCharacter,
        WeaponSkinCharacter,
        ProgressWindow,
        BriefWindow,
    };

    struct CameraPosition {
        static void Describe(TypeBuilder<CameraPosition>& type);

        ECameraState State = ECameraState::Default;
        Handle<Object> OriginPosition;
    };

    /// What the manager keeps from one lobby visit to the next within a run; nothing in it may point into the scene.
    struct ProcessWide {
        bool _firstLaunchInLobby = true;
        /// Not before this, on the unscaled clock, is the rate-us popup shown again.
        float _lastTimeShowRateUs = 0;
        /// The field of the opener of the window that was on view when the lobby was left: the plain openers do not
        /// know their window's class. Empty when it was the desktop, or a window that only the common manager opens.
        std::string _lastOpenedWindow;
        Boxed _lastOpenedWindowHistoryData;
        /// The profile service has heard of this run's launch.
        bool LaunchGameApplied = false;
    };

    /// The fast battle's stored weights.
    using RandomsStorage = lobby_ui::RandomsStorage;

    static void Describe(TypeBuilder<MetaGameView>& type);
    /// This run's; it outlives the lobby scene.
    static ProcessWide& Shared();
    /// Throws outside the lobby.
    static MetaGameView& Current();
    static bool LaunchGameApplied() { return Shared().LaunchGameApplied; }
    static void SetLaunchGameApplied(bool applied) { Shared().LaunchGameApplied = applied; }

    // What the lobby shows by itself when the player arrives: the daily reward, a new event, offers, the rating.
    /// The special offers that the player had when they were last recorded as seen.
    static std::vector<EntityType> LastKnownPlayerSpecialOffersWasSeen();
    static void MakeSpecialOffersWasSeen();
    static bool IsAvailableInShop(const ShopLootBoxInfo& info);
    /// For the first arrival of a run.
    Task<> ShowStartPopups();
    /// For every later one.
    Task<> ShowNewOffers();
    /// Announces visible events once, and ends when that is closed.
    Task<> ShowEvent();
    /// Asks after a won battle, once an hour at most.
    void CheckRateUsReady();

    // Windows
    WindowOpener& ControlCentre() { return _controlCentreWindow; }
    BattlesWindow::ArenaOpener& BattlesArenaWindow() { return _battlesArenaWindow; }
    BattlesWindow::ChallengeOpener& BattlesChallengeWindow() { return _battlesChallengeWindow; }
    BattlesWindow::LocationOpener& BattlesLocationWindow() { return _battlesLocationWindow; }
    lobby_ui::BriefingWindow::Opener& BriefingWindow() { return _briefingWindow; }
    lobby_ui::MatchConditionWindow::Opener& MatchConditionWindow() { return _matchConditionWindow; }
    WindowOpener& LootWindow() { return _lootWindow; }
    WindowOpener& ArsenalWindowD() { return _arsenalV3Window; }
    WindowOpener& ArsenalPreviewWindow() { return _arsenalPreviewWindow; }
    WindowOpener& PerksWindow() { return _perksWindow; }
    WindowOpener& SkinsWindow() { return _skinsWindow; }
    lobby_ui::ShopWindow::Opener& ShopWindow() { return _shopWindow; }
    WindowOpener& LevelProgressWindow() { return _levelProgressWindow; }
    WindowOpener& GlobalMapWindow() { return _globalMapWindow; }
    WindowOpener& MatchesMapWindow() { return _matchesMapWindow; }
    WindowOpener& ChooseMatchWindow() { return _chooseMatchWindow; }
    WindowOpener& ArenaWindow() { return _arenaWindow; }
    WindowOpener& PrivateMatchWindow() { return _privateMatchWindow; }
    WindowOpener& MatchBrowserWindow() { return _matchBrowserWindow; }
    WindowOpener& DownloadAllMapsWindow() { return _downloadAllMapsWindow; }
    WindowOpener& AllEventsWindow() { return _allEventsWindow; }
    WindowOpener& PveEventWindow() { return _pveEventWindow; }
    WindowOpener& PvpEventWindow() { return _pvpEventWindow; }
    WindowOpener& ProfileWindow_v2() { return _profileWindow_v2; }
    WindowOpener& RanksWindow() { return _ranksWindow; }
    WindowOpener& StatisticsWindow() { return _statisticsWindow; }
    WindowOpener& EasterEggsWindow() { return _easterEggsWindow; }
    WindowOpener& MedalsWindow() { return _medalsWindow; }
    WindowOpener& ContractsWindow() { return _contractsWindow; }
    WindowOpener& TasksWindow() { return _tasksWindow; }
    WindowOpener& LeaderboardsWindow() { return _leaderboardsWindow; }
    WindowOpener& FriendListWindow() { return _friendListWindow; }

    // Popups
    ChoosePopupView& RoomInvitePopup() const { return *_roomInvitePopup; }
    lobby_ui::RenamePopupView& RenamePopupView() const;
    /// The rating question, which the greetings of the lobby hold.
    lobby_ui::RateUsPopupView& RateUsPopupView() const;
    lobby_ui::ActivatePromocodePopup& ActivatePromocodePopup() const;
    void OpenSettings();
    lobby_ui::NotEnoughMoneyPopup& NotEnoughMoneyPopup() const;
    /// The badge counters; null in a lobby file without them.
    lobby_ui::UINotificationManager* UINotificationManager() const;
    void OpenServerNoConnectionPopup() { _serverNoConnection->Open(); }
    void OpenNoInternetConnectionPopup() { _noInternetConnection->Open(); }
    Task<bool> OpenConfirmPaymentPopup(Price price);
    /// The answer is the bundle manager's `IsCellularDataConfirm`.
    Task<> OpenConfirmUseCellularDataPopup();
    void OpenNotEnoughMoneyPopup(Price price);
    void OpenPrivateMatchPopup();

    // The scene
    Hero3DModel& MainHero3DModel() const;
    const BundleRef& AllMapBundles() const { return _allMapBundles; }
    void SetCameraState(ECameraState state);
    /// Null for a state that the scene has no place for.
    Object* GetCameraTransformState(ECameraState state) const;
    /// Shows the hero as the profile has it, from that place, which `lookAround` may then turn. `rifle` replaces the
    /// equipped one in the hero's hands, as for a match that hands everybody the same.
    void ShowHero(ECameraState state, LobbyLookAround& lookAround, std::optional<WeaponItem> rifle = std::nullopt);
    /// The same, from a place that stays put.
    void ShowHero(ECameraState state, std::optional<WeaponItem> rifle = std::nullopt);
    void HideHero();
    /// Lets the lobby's camera see the hero again, wherever it stands.
    void ShowHeroLayer();

    // Into a battle. True means that it is being loaded; false an error, a cancellation or a match still preparing.
    /// By way of the briefing.
    void StartMatch(EntityType match, bool autoPlay) { _briefingWindow.Open(match, autoPlay); }
    void StartMatchDirect(const std::string& publicId, EntityType matchType, EPrivateMode privateMode);
    Task<bool> StartMatchAsync(PublicId publicId, EntityType matchType, EPrivateMode privateMode);
    /// Leaves the screen in view, and hands over that many seconds after its answer.
    Task<bool> StartMatchAsync(PublicId publicId, EntityType matchType, EPrivateMode privateMode,
                               float delaySwitchStateToBattle, CancellationToken token);
    void JoinMatchDirect(const std::string& publicId, uint32_t matchId);
    Task<bool> JoinMatchDirectAsync(PublicId publicId, uint32_t matchId);
    static void StartOfflineMatch(const MatchInfo& match);
    void PlayPve(EntityType match);
    /// The next onboarding match, or else a random one; `direct` leaves the briefing out.
    void GoFightFast(bool direct);
    void PlayFastBattle(bool direct) { GoFightFast(direct); }
    bool IsOnboarding() const;

    void OnGainLoot(const GainedLoot& data);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Of the blackout that covers a match's start.
    int TicketBlackout = -1;
    WindowOpener EditScopeWindow;
    WindowOpener EditHUDWindow;

private:
    void OnBackFromDesktop() override;
    void OnShow(UIWindow& window) override;
    void OnWindowSwitch(UIWindow& window);

    Task<> StartSequence();
    void WatchServiceModes();
    void NetworkOnServersInMaintenanceMode();
    void NetworkOnNeedClientUpdateMode();
    void RememberLastWindow();
    void ReopenLastWindow();
    void ProcessNotificationTasksUI();
    void ProcessNotificationTasksProfileApi();

    Task<> CheckTimersAsyncCycle();
    Task<> CheckTimersWhenDue();
    void ValidateOnceOnline();
    void OnProfileValidated(EMessageStatus status);
    void RebindAll_OnCheatSuccess(EMessageStatus status);
    void ReportTimeAndLaunch();
    void AnswerRoomInvite();
    void JoinRoomByTypedCode(ChoosePopupView& popup);
    Task<> ShowOffers(std::vector<EntityType> seen, int most);

    Task<bool> RequestMatch(PublicId publicId, EntityType matchType, EPrivateMode privateMode, bool dimScreen,
                            float delay, CancellationToken token);
    /// Hands over, unless the match maker has said that the match is still preparing.
    bool EnterIfPrepared(std::string_view request, float delay, CancellationToken token);
    void RunAfter(float seconds, CancellationToken token, std::function<void()> action);

    WindowOpener _controlCentreWindow;
    BattlesWindow::ArenaOpener _battlesArenaWindow;
    BattlesWindow::ChallengeOpener _battlesChallengeWindow;
    BattlesWindow::LocationOpener _battlesLocationWindow;
    lobby_ui::BriefingWindow::Opener _briefingWindow;
    lobby_ui::MatchConditionWindow::Opener _matchConditionWindow;
    WindowOpener _lootWindow;
    WindowOpener _arsenalV3Window;
    WindowOpener _arsenalPreviewWindow;
    WindowOpener _perksWindow;
    WindowOpener _skinsWindow;
    lobby_ui::ShopWindow::Opener _shopWindow;
    WindowOpener _levelProgressWindow;
    WindowOpener _globalMapWindow;
    WindowOpener _matchesMapWindow;
    WindowOpener _chooseMatchWindow;
    WindowOpener _arenaWindow;
    WindowOpener _privateMatchWindow;
    WindowOpener _matchBrowserWindow;
    WindowOpener _downloadAllMapsWindow;
    WindowOpener _allEventsWindow;
    WindowOpener _pveEventWindow;
    WindowOpener _pvpEventWindow;
    WindowOpener _profileWindow_v2;
    WindowOpener _ranksWindow;
    WindowOpener _statisticsWindow;
    WindowOpener _easterEggsWindow;
    WindowOpener _medalsWindow;
    WindowOpener _contractsWindow;
    WindowOpener _tasksWindow;
    WindowOpener _leaderboardsWindow;
    WindowOpener _friendListWindow;

    Handle<ChoosePopupView> _serverNoConnection;
    Handle<ChoosePopupView> _noInternetConnection;
    Handle<ChoosePopupView> _confirmUseCellularDataPopup;
    Handle<ChoosePopupView> _confirmPaymentPopup;
    Handle<lobby_ui::NotEnoughMoneyPopup> _notEnoughMoneyPopup;
    Handle<lobby_ui::RenamePopupView> _renamePopup;
    Handle<lobby_ui::ActivatePromocodePopup> _activatePromocodePopup;
    Handle<DailyRewardsPopup> _dailyRewardsPopup;
    Handle<ChoosePopupView> _eventStartedPopup;
    Handle<SpecialOfferPopup> _specialOfferPopup;
    Handle<lobby_ui::RateUsPopupView> _rateUsPopupView;
    Handle<ChoosePopupView> _privateMatchPopup;
    Handle<ChoosePopupView> _roomInvitePopup;
    Handle<lobby_ui::UINotificationManager> _uiNotificationManager;

    Handle<Camera> _lobbyCamera;
    std::vector<CameraPosition> _cameraPositions;
    Handle<Hero3DModel> _mainHero3DModel;
    AudioItem _lobbyAmbient, _globalMapAmbient, _lobbyMusic;
    BundleRef _allMapBundles;

    float _timeSyncTimeInGame = 0;  // when the play time is next reported, on the unscaled clock
    bool _prevOnlineStatus = false;
    bool _startFinished = false;
    bool _validatingProcess = false;
    bool _launchGameProcess = false;
};

}  // namespace lobby_ui
