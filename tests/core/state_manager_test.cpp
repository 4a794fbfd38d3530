/*
 * Exercises the loading of scenes and worlds through the state manager and the bundle manager, and
 * the player settings that are kept in a save folder. The loading tests put small XML scenes and a
 * JSON catalog in place of real assets, start loads as tasks, and step frames until the expected
 * state shows. Most of them therefore check two moments: what holds right after a call, and what
 * holds some frames later. The settings tests restart the engine on one save folder and compare
 * what was set before with what is read afterwards.
 */
#include "core/game/state_manager.h"

#include "core/bundles/asset_refs.h"
#include "engine/platform/assets.h"
#include "engine/platform/folders.h"
#include "engine/render/graphics.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/matches/matches_section.h"
#include "support/core/core_test.h"

namespace core {
namespace {

using testing::ElementsAre;

class Loading : public CoreTest {
protected:
    Loading() {
        Assets::Put("scenes/1.MetaGame.xml", "<Scene><Object name='Lobby'/></Scene>");
        Assets::Put("templates/test_world.xml", "<Object name='World'/>");
        // The catalog maps an asset's name to its bundle. A scene is listed by its bare name, a
        // template with its folder, and neither with the ".xml" of its file.
        Assets::Put("catalog/catalog.json",
                    R"({"x.Dummy":"scenes","1.MetaGame":"scenes","templates/test_world":"templates"})");
        Await(BundleManager::Init(true));
        States().SetWorld(AssetRef("templates/test_world"));
        States().ProgressChanged.Connect([this] {
            // Progress is reported many times within a stage, so a stage is recorded only when it
            // differs from the last one: reports in stages 1, 1, 2, 2, 255 leave 1, 2, 255.
            if (Stages.empty() || Stages.back() != States().Stage()) Stages.push_back(States().Stage());
        });
    }

    static StateManager& States() { return Game::StateManager(); }
    static Task<> LoadBattle() {
        return States().LoadWorld(EntityType(0xC001), EMapAppearance::Day, "me", "", {}, {}, 0, false, {});
    }

    std::vector<uint32_t> Stages;
};

TEST_F(Loading, LobbyAndBattleReplaceEachOtherEvenThoughTheAskerDies) {
    Await(States().LoadLobby());
    EXPECT_THAT(Stages, ElementsAre(1, 2, 255));
    EXPECT_GE(Time::Now(), 1.2f);

    // The load runs on the very object that it removes. If it ended with that object, the world
    // would never appear and the wait below would fail.
    Scenes::FindObject("Lobby")->Spawn(LoadBattle());
    ASSERT_TRUE(StepUntil([] { return Scenes::FindObject("World"); }));
    EXPECT_FALSE(Scenes::FindObject("Lobby"));
    // The world's object is there before the load has finished, so finding it does not mean that
    // loading is over.
    EXPECT_TRUE(States().IsLoading());
    EXPECT_EQ(States().LastMatchId(), EntityType(0xC001));
    EXPECT_EQ(States().WorldData.StartData.PublicId, "me");
}

TEST_F(Loading, TheStageSaysWhetherItLoadsAndABattleIsOfflineOnlyWhereItsMatchAllowsIt) {
    EXPECT_EQ(States().LastMatchId(), EntityType::None) << "never written";
    // Progress is clamped to 0..1 (1.5 is stored as 1, -0.2 as 0). Stages 0 and 255 count as not
    // loading, while 254, just below the end, still does.
    const struct {
        uint32_t Stage;
        float Progress;
        bool IsLoading;
        float Stored;
    } stages[] = {
        {0, 0.5f, false, 0.5f}, {1, 1.5f, true, 1}, {2, -0.2f, true, 0}, {254, 0.3f, true, 0.3f}, {255, 1, false, 1}};
    for (const auto& each : stages) {
        States().SetProgress(static_cast<CoreGameLoadingStageKind>(each.Stage), each.Progress);
        EXPECT_EQ(States().IsLoading(), each.IsLoading) << each.Stage;
        EXPECT_EQ(States().OverallProgress(), each.Stored) << each.Stage;
    }

    const MatchInfo* alone = nullptr;
    const MatchInfo* online = nullptr;
    for (const MatchGroupInfo* group : Game::Info().Matches().AllGroups()) {
        // The conditional yields one of the two pointers itself, so the assignment goes to it. The
        // last match of each kind remains, and the assertion below requires that both kinds exist.
        for (const MatchInfo* match : group->GetMatches()) (match->LaunchOffline() ? alone : online) = match;
    }
    ASSERT_TRUE(alone && online);
    const auto isOffline = [](std::string host, const MatchInfo* match, bool isLocalOnline) {
        WorldStateEnterData data;
        data.StartData.Host = std::move(host);
        data.StartData.MatchType = match->Type();
        data.IsLocalOnlineMode = isLocalOnline;
        return data.IsOfflineGame();
    };
    // The host must be "Offline" for a game to be offline. Then a match that launches offline is
    // so regardless of the local online flag, while any other match is so only with the flag off.
    EXPECT_TRUE(isOffline("Offline", online, false));
    EXPECT_FALSE(isOffline("Offline", online, true));
    EXPECT_TRUE(isOffline("Offline", alone, true));
    EXPECT_FALSE(isOffline("battle.example", alone, false));
}

TEST_F(Loading, AFailureReachesWhoeverWaitsOrElseTheLog) {
    States().SetWorld(AssetRef("templates/nothing"));
    // A failure travels as an exception to the task that awaits the load.
    EXPECT_THROW(Await(LoadBattle()), std::runtime_error);
    // Nobody waits for this second load, so its failure has to go to the log. The count of 1 below
    // covers both loads: had the awaited one been logged as well, it would be 2.
    LoadBattle().Stop();
    StepSeconds(1);
    EXPECT_EQ(Errors.Take("no world templates/nothing"), 1);
}

TEST_F(Loading, TheMemoryLinesNameTheFirstLoadedSceneWhicheverIsActive) {
    Await(States().LoadLobby());
    // Taken before the second scene is created and made active, so that the first scene and the
    // active one have different names.
    const std::string first = Scenes::First()->Name();
    Scenes::SetActive(Scenes::CreateEmpty("later", ELoadMode::Additive));
    // Capturing starts after the lobby has loaded, so lines logged by that load do not disturb the
    // counts.
    LogCapture log(ELogSeverity::Info);
    Await(StateManager::ClearMemory());
    EXPECT_EQ(log.Take("[StateManager] - Clear: Before Clear " + first), 1);
    EXPECT_EQ(log.Take("[StateManager] - Clear: After Clear " + first), 1);
    for (const char* memory : {"Reserved: ", "Allocated: ", "Unused: "}) EXPECT_EQ(log.Take(memory), 2) << memory;
    EXPECT_NE(first, "later");
}

// A load starts in the frame it is asked for and reports its progress each frame until the scene is in, or read when
// it is not to come in yet; its end comes a frame later.
TEST_F(Loading, ASceneLoadReportsEachFrameAndItsEndAFrameAfterTheScene) {
    struct Case {
        bool Activate;
        // What the callback has heard when the call returns, and what it has heard once the load
        // is awaited.
        std::vector<float> HeardAtOnce, HeardInAll;
    };
    // The case without activation must come first: scenes are added, not replaced, so a lobby
    // activated in the first round would still be there when the second checks that it is absent.
    for (const Case& test : {Case{false, {}, {1}}, Case{true, {0.81f}, {0.81f, 1}}}) {
        std::vector<float> heard;
        auto load = BundleManager::LoadSceneAsync("1.MetaGame", test.Activate, ELoadMode::Additive,
                                                  [&](float progress) { heard.push_back(progress); });
        EXPECT_FALSE(Scenes::FindObject("Lobby")) << "not within the call";
        EXPECT_THAT(heard, testing::Pointwise(testing::FloatEq(), test.HeardAtOnce)) << test.Activate;
        const std::optional<SceneLoadOperation> operation = Await(std::move(load));
        EXPECT_THAT(heard, testing::Pointwise(testing::FloatEq(), test.HeardInAll)) << test.Activate;
        EXPECT_EQ(Scenes::FindObject("Lobby") != nullptr, test.Activate);
        EXPECT_EQ(operation.value().IsDone(), test.Activate);
        // A scene held back stays at 0.9 and is not done, although the callback has already been
        // told 1.
        EXPECT_FLOAT_EQ(operation.value().Progress(), test.Activate ? 1.0f : 0.9f);
    }
}

/// Holds back the bundle "far" until the test lets it arrive.
struct ScriptedPacks : AssetPackService {
    bool IsDownloaded(const std::string& pack) override {
        return pack == "far" ? Arrived : AssetPackService::IsDownloaded(pack);
    }
    std::shared_ptr<Batch> Retrieve(const std::vector<std::string>&) override {
        // Keeps the batch it hands out, so that the test can finish the download later. Another
        // retrieval replaces it.
        return Running = std::make_shared<Batch>(Batch{{Pack()}});
    }
    void Cancel(Batch&) override { ++Cancels; }

    std::shared_ptr<Batch> Running;
    bool Arrived = false;
    int Cancels = 0;
};

TEST_F(Loading, AStalledDownloadLoadsNoSceneAndALaterOneDoes) {
    const auto packs = std::make_shared<ScriptedPacks>();
    Assets::Put("far/place.xml", "<Scene><Object name='Far'/></Scene>");
    Assets::Put("catalog/catalog.json", R"({"far/place":"far"})");
    // The service is in place before the bundles are initialised again with the new catalog.
    BundleManager::UseAssetPacks(packs);
    Await(BundleManager::Init(false));

    // A download that does not arrive is given up after 30 seconds and cancelled; the caller gets
    // an empty result, not an exception.
    EXPECT_FALSE(Await(BundleManager::LoadSceneAsync("far/place", true, ELoadMode::Additive)));
    EXPECT_EQ(packs->Cancels, 1);
    EXPECT_EQ(Errors.Take("more than 30 sec"), 1);
    // A scene missing from the catalog also gives an empty result, but with an error of its own.
    EXPECT_FALSE(Await(BundleManager::LoadSceneAsync("near/place", true, ELoadMode::Additive)));
    EXPECT_EQ(Errors.Take("Scene not in any bundle near/place"), 1);
    EXPECT_THROW(BundleManager::LoadAssetSync("far/place"), std::runtime_error);

    auto load = BundleManager::LoadSceneAsync("far/place", false, ELoadMode::Additive);
    // Set only after the call, which has started a new retrieval: before it, Running would still
    // be the cancelled batch.
    packs->Arrived = packs->Running->IsDone = true;
    std::optional<SceneLoadOperation> operation = Await(std::move(load));
    EXPECT_FALSE(Scenes::FindObject("Far"));
    // Permission takes effect in the next frame, not within the call.
    operation.value().AllowSceneActivation();
    EXPECT_FALSE(Scenes::FindObject("Far")) << "not within the call";
    Step();
    EXPECT_TRUE(Scenes::FindObject("Far"));
}

/// Keeps one pack waiting for Wi-Fi and answers the cellular-data dialog as told.
struct WifiPacks : AssetPackService {
    std::shared_ptr<Batch> Retrieve(const std::vector<std::string>&) override {
        return Running = std::make_shared<Batch>(Batch{{Pack{.Status = EAssetPackStatus::WaitingForWifi}}});
    }
    Task<Answer<bool>> ConfirmCellularData() override {
        ++Asks;
        co_return Answer;
    }

    AssetPackService::Answer<bool> Answer;
    std::shared_ptr<Batch> Running;
    int Asks = 0;
};

TEST_F(Loading, TheCellularDialogComesBackWhileThePlayerDeclinesAndAFailingOneLetsFramesRun) {
    struct Case {
        AssetPackService::Answer<bool> Answer;
        // A declined dialog returns at intervals, exactly 3 times in 12 seconds given the lower
        // bound below. A failing one may be asked again far more often, but a retry that never
        // gave up the frame would keep the stepping from ending.
        int MostAsksInTwelveSeconds;
    };
    for (const Case& test : {Case{{.Value = false}, 3}, Case{{.Error = "Unavailable"}, 1000}}) {
        const auto packs = std::make_shared<WifiPacks>();
        packs->Answer = test.Answer;
        auto download = PlayAssetDeliveryDownloader(packs, {"far"}, {});
        StepSeconds(12);
        EXPECT_GE(packs->Asks, 3);
        EXPECT_LE(packs->Asks, test.MostAsksInTwelveSeconds);
        packs->Running->IsDone = true;
        Await(std::move(download));
        // Removes the lines of the failing case. Their number depends on how often it was asked,
        // so it is not checked.
        Errors.Take("GetCellularDataConfirmation: Unavailable");
    }
}

class PlayerSettings : public CoreTest {
protected:
    PlayerSettings() { Restart(); }

    // The save folder is set after the engine restarts and before the core starts, so that the
    // settings are read from it. The result belongs to the new run; use it, or ask for the
    // settings again, rather than a reference taken before the restart.
    GameSettings& Restart() {
        RestartEngine();
        Folders::SetSave(Save.Path());
        StartCore();
        return *Game::Settings();
    }

    static inline const TemporaryFolder Save;  // outlives the run, which saves as it ends
};

TEST_F(PlayerSettings, ReachTheEngineAndSurviveARestart) {
    GameSettings& settings = *Game::Settings();
    HUDPositions layout = settings.HudLayout();
    layout.Wind = {1.5f, -2, 0.7f, 1};
    // Two numbers of position, then two of scale; the scale's third component is 1.
    layout.OpenMapButton = {10, 20, 1.5f, 0.5f};
    EXPECT_EQ(layout.OpenMapButtonPosition(), Vec2(10, 20));
    EXPECT_EQ(layout.OpenMapButtonScale(), Vec3(1.5f, 0.5f, 1));
    int changes = 0;
    settings.HudPositions.Changed.Connect([&](const std::string&) { ++changes; });
    settings.SetHudLayout(layout);
    // The same layout again raises no change, which is why one is counted below.
    settings.SetHudLayout(layout);
    settings.FistPersonSensivity.Set(0.8f);
    settings.SetRenderQualityOptions(ERenderQuality::Low);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Graphics::Current().Quality.TextureLimit, 1);

    EXPECT_EQ(Restart().HudLayout(), layout);
    // The stored key differs from the property's name. Changing the key would lose the values that
    // players have already saved.
    EXPECT_EQ(Prefs::GetFloat("TPSensivity"), 0.8f);
    EXPECT_EQ(Graphics::Current().Quality.MaximumLodLevel, 1);

    // Text where a number belongs, and an outer brace that is never closed: the whole layout falls
    // back to the first preset, not just the damaged entry.
    Game::Settings()->HudPositions.Set(R"({"Wind":{"x":"far"},"FireButton":7)");
    EXPECT_EQ(Game::Settings()->HudLayout(), Game::Settings()->SerializedData.HudPositionsPreset1);
}

TEST_F(PlayerSettings, StoreOnlyARealChangeAndKeepAStoredNumberThatIsNoMember) {
    // Written before the settings are built, so that each finds a stored value instead of its
    // default. Any switch value such as 5 reads as true, and 7 is kept though no member has it.
    Prefs::SetInt("Switch", 5);
    Prefs::SetInt("Kind", 7);
    Prefs::SetInt("Level", 200);
    const BooleanSetting storedSwitch{"Switch", false};
    EnumSetting<InputKind> kind{"Kind", InputKind::Stick};
    const EnumSetting<ERenderQuality> level{"Level", ERenderQuality::Low};
    EXPECT_TRUE(storedSwitch);
    EXPECT_EQ(static_cast<int>(kind.Get()), 7);
    EXPECT_EQ(level, ERenderQuality::Lobby);

    // A value equal to the one held writes nothing and raises nothing, for every kind.
    int raised = 0;
    // These keys have never been stored, so the settings hold their defaults, and setting the
    // default again must not create the key.
    BooleanSetting on{"On", true};
    Int32Setting count{"Count", 3};
    SingleSetting share{"Share", 0.5f};
    StringSetting text{"Text", "a"};
    on.Changed.Connect([&](bool) { ++raised; });
    count.Changed.Connect([&](int32_t) { ++raised; });
    share.Changed.Connect([&](float) { ++raised; });
    text.Changed.Connect([&](const std::string&) { ++raised; });
    kind.Changed.Connect([&](InputKind) { ++raised; });
    on.Set(true);
    count.Set(3);
    share.Set(0.5f);
    text.Set("a");
    kind.Set(static_cast<InputKind>(7));
    EXPECT_EQ(raised, 0);
    for (const char* key : {"On", "Count", "Share", "Text"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;

    // A listener that throws is logged; the value stays changed and stored, and later listeners of that raise wait.
    kind.Changed.Connect([](InputKind) { throw std::runtime_error("listener broke"); });
    kind.Changed.Connect([&](InputKind) { raised += 10; });
    kind.Set(InputKind::Swipe);
    EXPECT_EQ(Errors.Take("listener broke"), 1);
    // Only the listener connected before the throwing one has run; 11 would mean that the one
    // after it ran too.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(kind, InputKind::Swipe);
    EXPECT_EQ(Prefs::GetInt("Kind"), 2);
}

TEST_F(PlayerSettings, ReachTheLobbyAndBattlePipelines) {
    GameSettings& settings = *Game::Settings();
    const RenderPipelineAsset& lobby = *settings.SerializedData.MetaGame;
    const RenderPipelineAsset& battle = *settings.SerializedData.CoreGame;
    EXPECT_EQ(Graphics::Current().RenderPipeline.get(), &lobby);

    settings.Msaa.Set(1);
    settings.UseHDR.Set(false);
    settings.DynamicBatcher.Set(true);
    settings.SrpBatcher.Set(true);
    for (const RenderPipelineAsset* asset : {&lobby, &battle}) {
        // Setting 1 leaves both pipelines at 4 samples, whereas the 8 further down arrives
        // unchanged.
        EXPECT_EQ(asset->AntiAliasing, 4);
        EXPECT_FALSE(asset->Hdr);
        EXPECT_TRUE(asset->DynamicBatching);
        EXPECT_FALSE(asset->PipelineBatcher);
    }

    // Samples go to the pipeline in use and to the battle's, whichever is current.
    Graphics::Current().RenderPipeline = settings.SerializedData.CoreGame;
    settings.Msaa.Set(8);
    EXPECT_EQ(battle.AntiAliasing, 8);
    // The lobby's pipeline is now neither in use nor the battle's, so it keeps its 4 samples.
    EXPECT_EQ(lobby.AntiAliasing, 4);
}

TEST_F(PlayerSettings, ADamagedFileGivesDefaultsAndALogLine) {
    Game::Settings()->DefaultFov.Set(75);
    // Ends the run first, since a run saves as it ends and would otherwise write over the damage
    // done below.
    RestartEngine();
    for (const std::string& file : Files::List(Save.Path())) Files::WriteText(Save.PathOf(file), "\x01{ garbage");
    LogCapture log;
    // The default of 60, not the 75 stored before the damage.
    EXPECT_EQ(Restart().DefaultFov.Get(), 60);
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
}  // namespace core
