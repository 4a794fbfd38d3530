#include "boot/client_boot.h"

#include "boot/screens/boot_view.h"
#include "core/game/state_manager.h"
#include "engine/frame/time.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/types/type_builder.h"
#include "engine/video/video_player.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/game_storage_settings.h"
#include "net/http/secrets.h"
#include "net/manager/network_manager.h"
#include "scene/game/game_view.h"
#include "services/analytics/analytics.h"
#include "services/outside/crash_reports.h"

namespace boot {
namespace {

/// The milestones that analytics hears of.
enum EPreloadStep {
    kStarted = 0,
    kCatalogue = 10,
    kBundles = 20,
    kGame = 30,
    kInitData = 40,
    kGameView = 50,
    kDialog = 60,
    kAuthorized = 70,
    kNetwork = 80
};

constexpr float kFullBarSeconds = 0.5f;
constexpr int kCrashLogLines = 20;
constexpr std::string_view kUIAtlas = "icons/UIAtlas";

void LogMemory() {
    if (!Debug::IsOn(Modules::Undefined, LogType::Trace)) return;
    const auto [reserved, allocated, unused] = MemoryUse::Measure().Megabytes();
    Debug::Log("[GameLoader] - BootClient: Total reserved memory {0:F2} MB", reserved);
    Debug::Log("[GameLoader] - BootClient: Allocated memory {0:F2} MB", allocated);
    Debug::Log("[GameLoader] - BootClient: Reserved but not allocated memory {0:F2} MB", unused);
}
constexpr float kSceneShareOfBar = 0.9f;
constexpr std::string_view kStartVideoShownKey = "IsStartVideoWasShow";

/// Whatever the answer, the boot goes on; also when a change of service cancels the request.
Task<> Attempt(Task<ApiResponse> request) {
    try {
        co_await request;
    } catch (const Cancelled&) {
        Debug::LogBoot("[GameLoader] - BootClient: a profile request was abandoned");
    }
}

Task<> ValidateProfile(bool syncFirst) {
    if (syncFirst) co_await Attempt(Game::ProfileApi().SyncProfile());
    const PlayerProfile& profile = Game::ProfileCache();
    co_await Attempt(Game::ProfileApi().Validate(profile.Info(), profile.Sync(), profile.Stats(), profile.Resources(),
                                                 profile.Loot(), profile.Characters(), profile.Arsenal(),
                                                 profile.Quests(), profile.Matches()));
}

/// Runs the download and keeps what it throws for the one who reads `failure`.
Task<> KeepFailure(Task<> download, std::shared_ptr<std::exception_ptr> failure) {
    try {
        co_await download;
    } catch (...) {
        *failure = std::current_exception();
    }
}

ConnectionId DeviceAccount() {
    return {ETypeConnection::DeviceId, Device::UniqueIdentifier()};
}

bool NeedsOnboardingBattle() {
    const FeatureTogglesGdInfoSection& toggles = Game::Info().FeatureToggles();
    if (toggles.Match_BypassOnboarding || !toggles.Match_OnboardingFromBattle) return false;
    const PlayerProfile& profile = Game::ProfileCache();
    // An empty profile becomes a fresh one. Test runs and test servers start theirs past the lessons
    // (FRESH_PROFILES_SKIP_ONBOARDING, off in a real deployment) so that their players reach the lobby of the shipped
    // game, whose bypass toggle would also hide the lessons' screens.
    if (profile.IsEmpty()) return !PlayerProfile::FreshProfilesSkipOnboarding();
    return !profile.Matches().IsGroupMatchesPartialDone(Game::Info().Matches().OnBoardingGroup());
}

void SetUpCrashReports() {
    const auto& reports = Service<services::OutsideServices>().CrashReports;
    if (!reports) return;
    const PlayerProfile& profile = Game::ProfileCache();
    reports->SetLogBufferSize(kCrashLogLines);
    reports->SetCaptureExceptions(true);
    reports->SetUserMetadata("Date", DateTime::UtcNow().ToString());
    reports->SetUserMetadata("Player", profile.NickName());
    reports->SetUserMetadata("Uid", profile.PublicId());
}

}  // namespace

void ClientBoot::Describe(TypeBuilder<ClientBoot>& type) {
    type.Base<Boot>()
        .Field("_gameView", &ClientBoot::_gameView)
        .With(AssetTypeAttribute(typeid(GameView)))
        .Field("_bootClientViewAssetRef", &ClientBoot::_bootClientViewAssetRef)
        .With(AssetTypeAttribute(typeid(BootView)))
        .Field("_loaderView", &ClientBoot::_loaderView)
        .Field("_mandatoryBundles", &ClientBoot::_mandatoryBundles)
        .Field("_startVideo", &ClientBoot::_startVideo)
        .Field("MapMatchToStart", &ClientBoot::MapMatchToStart);
}

void ClientBoot::Awake() {
    Boot::Awake();
    if (Enabled()) FreezeCurrentMap();
}

bool ClientBoot::IsStartVideoWasShow() {
    return Prefs::GetInt(kStartVideoShownKey) != 0;
}

void ClientBoot::SetIsStartVideoWasShow(bool shown) {
    Prefs::SetInt(kStartVideoShownKey, shown ? 1 : 0);
}

Task<> ClientBoot::BootClient() {
    co_await PlayStartVideo();
    // Masked here and below: the device id and the connection id sign a player in, and the log is no place for them.
    Debug::LogBoot("[GameLoader] - BootClient, device Id: {0}", Masked(Device::UniqueIdentifier()));
    Analytics::Preload(kStarted);
    LogMemory();
    Debug::LogBoot("[GameLoader] - BootClient: Bundle Manager Init");
    // From the data folder beside the program: a desktop has no store of packs to download them from, and a boot that
    // waited for a download would never end.
    co_await BundleManager::Init(true);
    Analytics::Preload(kCatalogue);
    LogMemory();

    Debug::LogBoot("[GameLoader] - BootClient: load UIAtlas");
    co_await LoadAssetTyped<SpriteAtlas>(AssetRef(std::string(kUIAtlas)));

    Debug::LogBoot("[GameLoader] - BootClient: Load boot client View");
    const auto bootScreen = co_await LoadAssetTyped<BootView>(_bootClientViewAssetRef);
    _bootView = &bootScreen.Instantiate(&Owner());
    _bootView->SetStateGameLoad(StateGameLoad::Prepare);
    Debug::LogBoot("[GameLoader] - BootClient: Game storage init");
    // The game's own battles run in this process and keep their records in memory, which it names unless told
    // otherwise: the default disk is none that a battle can use.
    std::optional<EStorageType>& battleStorage = Environment::Current().BattleStorageType;
    if (!battleStorage) battleStorage = EStorageType::Ram;
    GameStorageSettings::Init();
    // The pointer events come from one event system of the whole process, not from an object of the start scene: there
    // is none to destroy once the boot screen is up.

    const bool startsFromMap = !_mapEditorStartedFrom.empty();
    if (startsFromMap) {
        Debug::LogBoot("[GameLoader] - BootClient: Editor Loading fast way");
    } else {
        Debug::LogBoot("[GameLoader] - BootClient: Normal Load Routine from GameInit");
        _bootView->SetStateGameLoad(StateGameLoad::LoadBundles);
        Debug::LogBoot("[GameLoader] - BootClient: Load Bundles");
        co_await LoadBundles();
        Debug::LogBoot("[GameLoader] - BootClient: Load Bundles Done");
    }
    Debug::LogBoot("[GameLoader] - BootClient: instantiateGame");
    co_await InstantiateGame();
    Debug::LogBoot("[GameLoader] - BootClient: instantiateGame DONE");
    if (!startsFromMap) Analytics::Preload(kGame);

    std::optional<InitData> initData;
    if (!startsFromMap) initData = co_await LoadInitData();
    // A map's scene brings no game view of its own, and a battle without one has no models, texts or sounds: the boot
    // loads it for a start from a map's scene too.
    co_await LoadGameView(initData);
    if (!startsFromMap) {
        Analytics::Preload(kGameView);
        co_await ConnectToLobby();
    }
    SetUpCrashReports();
    co_await ChooseTheEnd();
}

Task<> ClientBoot::PlayStartVideo() {
    Camera* camera = Camera::Main();
    // Without a picture there is no decoder either, and the first start that has one shows the video.
    if (camera && !IsStartVideoWasShow() && _startVideo && VideoDecoders::IsInstalled()) {
        Handle<VideoPlayer> player;
        try {
            SetIsStartVideoWasShow(true);  // a start that fails during the video does not show it again
            player = &camera->Owner().Add<VideoPlayer>();
            player->Clip = _startVideo;
            player->TargetCamera = camera;
            player->Play();
            const float started = Time::Now();
            co_await WaitWhile([&player, started] {
                const bool isOver = !player || (player->IsPrepared() && !player->IsPlaying());
                return !isOver && Time::Now() < started + kStartVideoLongest;
            });
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
        if (player) player->Destroy();
    }
    _startVideo.reset();
    co_await NextFrame();
}

Task<> ClientBoot::LoadBundles() {
    Debug::LogBoot("[GameLoader] - LoadBundles: Start");
    const auto reaches = [](ENetworkReachability how) { return Device::Current().Reachability == how; };
    const auto isCutOff = [=] { return reaches(ENetworkReachability::NotReachable); };
    const auto needsConsent = [=] {
        return reaches(ENetworkReachability::ReachableViaCarrierDataNetwork) && !BundleManager::IsCellularDataConfirm();
    };
    while (!BundleManager::IsBundlesMounted(_mandatoryBundles.BundleNames())) {
        _bootView->SetStateBundleLoad(StateLoadBundles::Prepare);
        if (isCutOff()) {
            _bootView->SetStateBundleLoad(StateLoadBundles::NoConnection);
            co_await WaitWhile(isCutOff);
        } else if (needsConsent()) {
            _bootView->SetStateBundleLoad(StateLoadBundles::ConfirmCellularData);
            co_await WaitWhile(needsConsent);
        } else {
            co_await DownloadMandatoryBundles();
        }
    }
    Debug::LogBoot("[GameLoader] - LoadBundles: DONE");
    _bootView->SetLoadProgress(1);
    co_await Delay(kFullBarSeconds);
    Analytics::Preload(kBundles);
}

Task<> ClientBoot::DownloadMandatoryBundles() {
    Debug::LogBoot("[GameLoader] - LoadBundles: Download mandatory Bundles");
    BundlesDownloadingData& download = _bootView->BundlesDownloadingData = BundlesDownloadingData();
    co_await download.UpdateNeedDownloadSizeByBundleNames(_mandatoryBundles.BundleNames());
    const BundleManager::Progress show(_bootView.Get(),
                                       [&download](float share) { download.SetDownloadProgress(share); });
    // The boot screen may wait for the task too, so the boot reads the download's failure beside it.
    const auto failure = std::make_shared<std::exception_ptr>();
    download.SetDownloadTask(
        KeepFailure(BundleManager::DownloadBundles(_mandatoryBundles.BundleNames(), show), failure));
    _bootView->SetStateBundleLoad(StateLoadBundles::Load);
    co_await WaitWhile([&download] { return download.IsDownloading(); });
    if (*failure) std::rethrow_exception(*failure);
}

Task<std::optional<InitData>> ClientBoot::LoadInitData() {
    _bootView->SetStateGameLoad(StateGameLoad::GetInit);
    std::optional<InitData> initData;
    try {
        initData = co_await InitDataManager::GetInitData();
        Game::Network().ReFillFromInitData(initData);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    Debug::LogBoot("[GameLoader] - BootClient: get init data {0}", initData ? initData->ToString() : "");
    Analytics::Preload(kInitData);
    co_return initData;
}

Task<> ClientBoot::LoadGameView(std::optional<InitData> initData) {
    Debug::LogBoot("[GameLoader] - BootClient: Load Game View ");
    const auto gameView = co_await LoadAssetTyped<GameView>(_gameView);
    co_await gameView.Instantiate().Init(initData ? initData->LocalizationVersion() : std::nullopt);
    const ObjectTemplate loaderView = co_await LoadAssetTyped<ObjectTemplate>(_loaderView);
    loaderView.Instantiate(&Owner());
    Debug::LogBoot("[GameLoader] - BootClient: Game View instantiated");
}

Task<ConnectionId> ClientBoot::Authorization() {
    const InfoStore& info = Game::ProfileCache().Info();
    if (!info.PlayServiceId().empty()) co_return {ETypeConnection::PlayServiceId, info.PlayServiceId()};
    if (!info.FacebookId().empty()) co_return {ETypeConnection::FacebookId, info.FacebookId()};
    if (!info.DeviceId().empty() || Game::Info().FeatureToggles().Boot_BypassAuth) co_return DeviceAccount();

    Debug::LogBoot("[GameLoader] - Authorization: auth window show dialog");
    Analytics::Preload(kDialog);
    const ConnectionId id = co_await _bootView->ShowAuthDialog();
    Debug::LogBoot("[GameLoader] - Authorization: dialog closed, connection id is {0}", Masked(id));
    co_return id;
}

Task<> ClientBoot::ConnectToLobby() {
    _bootView->SetStateGameLoad(StateGameLoad::Authorization);
    Debug::LogBoot("[GameLoader] - BootClient: Authorisation Start");
    const ConnectionId id = co_await Authorization();
    Debug::LogBoot("[GameLoader] - BootClient: Authorisation DONE {0}", Masked(id));
    Analytics::Preload(kAuthorized);

    _bootView->SetStateGameLoad(StateGameLoad::InitNetwork);
    Debug::LogBoot("[GameLoader] - BootClient: Lobby Init Start");
    const int64_t start = Time::UtcMilliseconds();
    const bool isOnline = co_await Game::Network().InitLobby(id);
    Debug::LogBoot("[GameLoader] - BootClient: Lobby Init: online {0}, init time {1}", isOnline,
                   Time::UtcMilliseconds() - start);
    Analytics::Preload(kNetwork);

    PlayerProfile& profile = lobby_service::Game::Internal::GetProfileCacheRef();
    Debug::LogBoot("[GameLoader] - BootClient: ProfileState {0}, network online: {1}", profile.IsEmpty(), isOnline);
    // The device id that the guest signed in with is the client's to keep: the lobby host sends none back, and the next
    // start signs in with it again without asking.
    if (id.Type == ETypeConnection::DeviceId && profile.Info().DeviceId() != id.Key) {
        profile.UpdateInfoIds(id);
        if (!profile.IsEmpty()) profile.SaveInfo(Game::ProfileDistributor().Storage());
    }
    if (!profile.IsEmpty()) co_return;
    const bool usesService = isOnline && NetworkManagerSettings::ConnectMode() != EConnectMode::LocalOnline;
    if (!usesService) {
        profile.UpdateInfoIds(id);
        profile.UpdateInfoIds(DeviceAccount());
        profile.SaveInfo(Game::ProfileDistributor().Storage());
    } else {
        Debug::LogBoot("[GameLoader] - BootClient: Await Sync Profile");
    }
    co_await ValidateProfile(usesService);
}

Task<> ClientBoot::ChooseTheEnd() {
    const FeatureTogglesGdInfoSection& toggles = Game::Info().FeatureToggles();
    if (!_mapEditorStartedFrom.empty()) {
        _bootView->SetStateGameLoad(StateGameLoad::Complete);
        Debug::LogBoot("[GameLoader] - BootClient: Start From Custom Map {0}", _mapEditorStartedFrom);
        co_await StartFromCustomMap(_mapEditorStartedFrom);
    } else if (NeedsOnboardingBattle()) {
        _bootView->SetStateGameLoad(StateGameLoad::Complete);
        Debug::LogBoot("[GameLoader] - BootClient: Load On-boarding");
        co_await ValidateProfile(Game::ProfileCache().IsEmpty());
        co_await LoadBattle(true, {});
    } else if (toggles.Boot_BypassLobby) {
        Debug::Log("[GameLoader] - BootClient: Load Battle");
        std::string address;
        if (toggles.Boot_ExactBattleAddress) {
            _bootView->SetStateGameLoad(StateGameLoad::SetupBattleAddress);
            Debug::Log("[GameLoader] - BootClient: SetupBattleAddress Start");
            address = co_await _bootView->ShowSetupBattleAddress();
            Debug::Log("[GameLoader] - BootClient: SetupBattleAddress DONE address: {0}", address);
        }
        _bootView->SetStateGameLoad(StateGameLoad::Complete);
        co_await LoadBattle(false, address);
    } else {
        co_await LoadLobby();
    }
}

Task<> ClientBoot::LoadLobby() {
    Analytics::FPS::SetCollectState(Analytics::FPSState::None);
    _bootView->SetStateGameLoad(StateGameLoad::LoadLobby);
    Debug::LogBoot("[GameLoader] - BootClient: Load Lobby");
    const BundleManager::Progress show(
        this, [this](float progress) { _bootView->SetLoadProgress(progress * kSceneShareOfBar); });
    co_await LoadScene(std::string(StateManager::kLobbyScene), true, ELoadMode::Single, show);
    _bootView->SetLoadProgress(1);
    co_await Delay(kFullBarSeconds);
    _bootView->SetStateGameLoad(StateGameLoad::Complete);
}

}  // namespace boot
