#include "battle/map/map.h"
#include "battle/world/game_world.h"
#include "boot/client_boot.h"
#include "boot/register_types.h"
#include "boot/screens/boot_view.h"
#include "boot/screens/loader_view.h"
#include "core/entities/async_systems.h"
#include "core/game/state_manager.h"
#include "engine/frame/time.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/settings/client_settings.h"
#include "net/manager/network_manager_settings.h"
#include "pve/mission/pve_game_prepare.h"
#include "support/client_boot/offline_game.h"
#include "support/gamedata/design_data_test.h"

namespace boot {
namespace {

/// The ends of the boot that pass the lobby by.
class DirectBattle : public OfflineGame {
protected:
    /// Launches, and answers the guest dialog with these toggles on.
    void BootWith(std::initializer_list<std::string_view> toggles) {
        Launch();
        ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
        for (const std::string_view toggle : toggles) Tweak(Game::Info().FeatureToggles(), toggle, "true");
        Click("Agree");
        Click("Guest");
    }

    static bool IsInBattle() { return Game::World() && !Game::StateManager().IsLoading(); }
    static const WorldStateEnterData& Entered() { return Game::StateManager().WorldData; }
};

TEST_F(DirectBattle, BypassingTheLobbyPlaysTheFirstMatchOffline) {
    BootWith({"Boot_BypassLobby"});
    ASSERT_TRUE(StepUntil([] { return Game::StateManager().IsLoading(); }));
    const std::string picture = Shown("LoaderView/Loading/Background").Require<Image>().GetSprite().Address();
    EXPECT_THAT(picture, testing::AnyOf("pictures/maps/cuba_day.png", "pictures/maps/hotel_day.png",
                                        "pictures/maps/airport_day.png"));
    ASSERT_TRUE(StepUntil(IsInBattle));
    EXPECT_FALSE(GameView::Meta());
    EXPECT_EQ(Entered().MatchId, Game::Info().Matches().MultiplayerGroup().First().Type());
    EXPECT_TRUE(Entered().IsOfflineGame());
    EXPECT_EQ(Entered().StartData.SessionId, 2u);
    EXPECT_EQ(Entered().StartData.Port, 0);
}

TEST_F(DirectBattle, EachBattleWorldFlushesTheNetworkOnlyOnceItsSendersHaveQueuedTheTick) {
    BootWith({"Boot_BypassLobby"});
    ASSERT_TRUE(StepUntil(IsInBattle));
    for (const auto& [world, sender] : {std::pair(Game::World()->ServerEntityManager().World(), "SessionSyncSystem"),
                                        std::pair(Game::World()->ClientEntityManager().World(), "Input_Send")}) {
        std::vector<std::string> sends;
        for (const ComponentSystem* system : world->GetExistingSystem<core::Async_SendGroup>()->Systems())
            sends.push_back(system->Name());
        EXPECT_THAT(sends, testing::ElementsAre(sender, "Network_BattleSend")) << world->Name();
    }
}

// Slot i shows contract i of the battle's pack, while it runs and waits for no claim; a contract that waits for its
// claim leaves its slot empty.
TEST_F(DirectBattle, TheLoadingScreenShowsEachOpenContractOfTheBattlesPackInItsSlot) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    Tweak(Game::Info().FeatureToggles(), "Boot_BypassLobby", "true");
    PlayerProfile& profile = lobby_service::Game::Internal::GetProfileCacheRef();
    profile.StatsMut().SetXp(20'000);  // past the level and the match that open the contracts
    profile.StatsMut().Wins = 1;
    const auto pack = static_cast<EQuestGroup>(Game::Info().Matches().MultiplayerGroup().First().Intencity());
    QuestData& claimable = profile.QuestsMut()[pack].Items[1];
    ASSERT_TRUE(claimable.IsActive());
    claimable.CollectScoreByCondition(claimable.Condition(), claimable.TargetScore());
    ASSERT_TRUE(claimable.IsDoneWaitClaim());
    Click("Agree");
    Click("Guest");
    ASSERT_TRUE(StepUntil([] { return Game::StateManager().IsLoading(); }));

    const auto& contracts = Game::ProfileCache().Quests()[pack].Items;
    const std::array<std::string_view, 6> slots{"Easy1", "Easy2", "Mid1", "Mid2", "Hard1", "Hard2"};
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const bool open = contracts[slot].IsActive() && !contracts[slot].IsDoneWaitClaim();
        EXPECT_EQ(IsShown(std::string("LoaderView/") + std::string(slots[slot])), open) << slots[slot];
    }
    EXPECT_FALSE(IsShown("LoaderView/Easy2"));
    EXPECT_TRUE(IsShown("LoaderView/Easy1"));
}

// With no tip for the player the rotation waits the empty tip's no time, which a wait makes a frame, and asks again;
// the load goes on.
TEST_F(DirectBattle, ALoadWithNoTipForThePlayerShowsNoneAndStillEnds) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    Tweak(Game::Info().FeatureToggles(), "Boot_BypassLobby", "true");
    Tweak(Game::Info().GameTipsGdInfoSection(), "_tips", "[]");
    Click("Agree");
    Click("Guest");
    ASSERT_TRUE(StepUntil([] { return Game::StateManager().IsLoading(); }));
    StepSeconds(0.5);
    EXPECT_EQ(Scenes::Find<LoaderView>()->CurrentTipKey(), "");
    EXPECT_TRUE(StepUntil(IsInBattle));
}

TEST_F(DirectBattle, AnExactAddressIsAskedForRememberedAndMadeTheBattlesServer) {
    BootWith({"Boot_BypassLobby", "Boot_ExactBattleAddress"});
    ASSERT_TRUE(StepUntil([] { return IsShown("BattleAddress"); }));
    const float shown = Time::Now();
    Click("BattleAddress/Input");
    TypeText("127.0.0.1:9123");
    NetworkManagerSettings::SetConnectMode(EConnectMode::Inet);  // as a deployment with its own battle servers sets it
    Click("BattleAddress/Connect");
    ASSERT_TRUE(StepUntil([] { return Game::StateManager().IsLoading(); }));
    EXPECT_GE(Time::Now() - shown, 1 - kFrame) << "the dialog is watched a second after it opens";
    EXPECT_EQ(Entered().StartData.Host, "127.0.0.1");
    EXPECT_EQ(Entered().StartData.Port, 9123);
    EXPECT_FALSE(Entered().IsOfflineGame());
    EXPECT_EQ(Prefs::GetString("Boot_SetupBattleAddress_Address"), "127.0.0.1:9123") << "offered the next time";
}

class MapScene : public DirectBattle, public testing::WithParamInterface<std::string> {};

TEST_P(MapScene, OpenedFirstIsPlayedAsItStandsWithItsOwnLooksWithoutAnyDialog) {
    const std::string& map = GetParam();
    RegisterClientTypes(TypeRegistry::Current());
    Scenes::Load(map);
    const size_t roots = Scenes::Roots().size();
    Scenes::Load(ClientBoot::kScene, ELoadMode::Additive);
    EXPECT_FALSE(Scenes::Find<Map>()) << "frozen until the battle asks for it";

    ASSERT_TRUE(StepUntil(IsInBattle));
    EXPECT_FALSE(IsShown("Guest"));
    EXPECT_TRUE(Scenes::Find<Map>());
    EXPECT_TRUE(Scenes::Find<GameView>()) << "the battle's models, texts and sounds come with the game view";
    EXPECT_EQ(Entered().MapName, map);
    const auto& match = Entered().MatchId.RequiredInfo<MatchInfo>();
    const auto& played = match.MapId().RequiredInfo<MapInfo>();
    EXPECT_EQ(played.MapSceneName(), map) << "a match on that map";
    if (map == "maps/cuba") EXPECT_EQ(Entered().MatchId, kTeamMatch) << "the start scene's own";
    const std::string looks = played.GetMapAppearanceSceneName(match.MapAppearance());
    EXPECT_TRUE(Scenes::Active().Name().starts_with(looks)) << Scenes::Active().Name() << " has the map's looks";
    EXPECT_GE(Scenes::Roots().size(), roots);
}

TEST_F(DirectBattle, AMissionOnItsMapSceneComesWithItsCastAndIsPlayed) {
    constexpr EntityType kHandover{0xC902};
    Debug::UseSettings({static_cast<int32_t>(Modules::Undefined), true});  // where a load is told
    LogCapture log(ELogSeverity::Trace);
    RegisterClientTypes(TypeRegistry::Current());
    Scenes::Load("maps/cuba");
    Scenes::Load(ClientBoot::kScene, ELoadMode::Additive);
    Scenes::Find<ClientBoot>()->MapMatchToStart = kHandover;

    ASSERT_TRUE(StepUntil(IsInBattle));
    EXPECT_EQ(Entered().MatchId, kHandover);
    EXPECT_TRUE(Scenes::Find<pve::PveGamePrepare>()) << "the mission's script, beside the map that was open";
    StepSeconds(5);
    EXPECT_TRUE(IsInBattle());
    // Without its script the mission had no cast, and the battle was loaded a second time, to stall under the loading
    // screen at 99 %.
    EXPECT_EQ(log.Take("] - LoadWorld:"), 1);
    Debug::UseSettings({});
}

// A restart plays the same match again; a next match of a group played in order is the one after it, and there is
// none after the last; a group of neither kind plays its match again.
TEST_F(DirectBattle, ANextMatchFollowsItsGroupsOrderAndTheLastOneLeavesTheBattle) {
    constexpr EntityType kThirdMission{0xC903}, kLastMission{0xC904};
    BootToLobby();
    const auto playNext = [](EntityType last) {
        Game::StateManager().SetLastMatchId(last);
        Game::StateManager().LoadNextMatch(nullptr);
    };
    playNext(kThirdMission);
    ASSERT_TRUE(StepUntil(IsInBattle));
    EXPECT_EQ(Entered().MatchId, kLastMission);
    EXPECT_TRUE(Entered().IsOfflineGame()) << "no service is reached";

    Game::World()->LoadNextMatch(nullptr);
    ASSERT_TRUE(StepUntil([] { return !Game::World(); })) << "no mission follows the last";

    ASSERT_TRUE(StepUntil([] { return GameView::Meta() && !Game::StateManager().IsLoading(); }));
    playNext(kTeamMatch);
    ASSERT_TRUE(StepUntil(IsInBattle));
    EXPECT_EQ(Entered().MatchId, kTeamMatch) << "the arena's matches have no order";
    Game::World()->Restart(false);
    ASSERT_TRUE(StepUntil([] { return Game::StateManager().IsLoading(); }));
    ASSERT_TRUE(StepUntil(IsInBattle));
    EXPECT_EQ(Entered().MatchId, kTeamMatch);
}

// Cuba is the map of the start scene's match; the practice ground's first match is the arena's free-for-all.
// The airport's matches open at a level above a fresh profile's.
INSTANTIATE_TEST_SUITE_P(DirectBattle, MapScene, testing::Values("maps/cuba", "maps/practice", "maps/airport"),
                         [](const auto& info) { return info.param.substr(info.param.find('/') + 1); });

}  // namespace
}  // namespace boot
