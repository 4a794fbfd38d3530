/*
 * Plays the lobby from end to end in an offline game: windows are opened by clicks or through
 * their managers, battles are started and left, and the shown texts, objects and profile figures
 * are compared with the design data. A test that needs a certain level, ticket count or finished
 * match writes it to the local host's profile and syncs, or writes straight to the client's cached
 * copy. Time is driven by stepped frames and a set clock. Parameterized suites at the end repeat
 * layout checks over screen sizes, and later tests cover episodes, events, tickets and downloads.
 */
#include <gmock/gmock.h>

#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/game/state_manager.h"
#include "core/notifications/notifications_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/text/text.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/time.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/engine_parts.h"
#include "framework/log/debug.h"
#include "framework/messages/binary_loop_back.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/design_data.h"
#include "lobby_service/matches/match_data.h"
#include "lobby_service/messages/client_message_resender.h"
#include "lobby_service/messages/profile_api_transcoder.h"
#include "lobby_ui/feedback/outside_pages.h"
#include "lobby_ui/feedback/rate_us_popup_view.h"
#include "lobby_ui/hub/hq_window.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/match_selection/battles_window.h"
#include "lobby_ui/missions/pve_episodes_window.h"
#include "lobby_ui/rooms/match_browser_window.h"
#include "lobby_ui/rooms/private_match_window.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "lobby_ui/weapons/weapon_view_model.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "net/manager/network_manager.h"
#include "scene/mobs/mob_view_skin.h"
#include "scene/weapons/weapon_view.h"
#include "support/client_boot/match_maker_without_battles.h"
#include "support/client_boot/offline_game.h"
#include "support/gamedata/design_data_test.h"

namespace lobby_ui {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using boot::MatchMakerWithoutBattles;

// Boots to the lobby and waits out its blackout before a test begins. The helpers fetch windows
// and cards anew on each call, which matters because a battle replaces the lobby and references
// taken before it no longer hold.
class LobbyShell : public boot::OfflineGame {
public:
    LobbyShell() {
        BootToLobby();
        StepSeconds(2);  // the lobby's own blackout
    }

    static MetaGameView& Lobby() { return MetaGameView::Current(); }
    // The client's cached copy of the profile, which the windows read. Writing to it shows without
    // a request, whereas a change to LocalHostProfile reaches it after a SyncProfile.
    static PlayerProfile& ShownProfile() { return lobby_service::Game::Internal::GetProfileCacheRef(); }
    static MatchSettingViewModel& Card(std::string_view name) { return Shown(name).Require<MatchSettingViewModel>(); }

    // Steps frames until the object is shown, for at most 5 seconds. A check that it is false
    // therefore runs through the whole wait, which makes it proof that nothing opened late, unlike
    // IsShown, which looks at the present frame.
    bool Shows(std::string_view name) {
        return StepUntil([&] { return IsShown(name); }, 5);
    }
    // Both conditions are needed: the world may exist while the state manager is still loading,
    // and a quit or a click at that point would fall into the loading.
    bool BattleLoads() {
        return StepUntil([] { return GameView::World() && !Game::StateManager().IsLoading(); });
    }
};

TEST_F(LobbyShell, AChosenMatchIsBriefedAndPlayedAndTheLobbyComesBackWhereItWasLeft) {
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles"));
    // The offline player starts at a low level, so this card shows that locked matches are listed
    // and not hidden.
    EXPECT_EQ(Card("poolside").LockedBy(), EMatchLockReason::Level);
    Click("quarry_scramble");  // chosen, and the second tap briefs it; the card's Play starts it at once
    StepSeconds(0.5);
    Click("quarry_scramble");
    ASSERT_TRUE(Shows("Briefing"));
    EXPECT_THAT(TextOf("Briefing/About"), HasSubstr("Quarry Scramble"));

    Click("Briefing/Play");
    ASSERT_TRUE(BattleLoads());
    EXPECT_EQ(Game::StateManager().WorldData.MatchId, EntityType(0xC004));

    // HardQuit leaves the battle without playing it out, which is enough here because only the way
    // back is tested.
    Game::World()->HardQuit();
    ASSERT_TRUE(StepUntil([] { return GameView::Meta() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(Shows("Battles"));
    // The lobby was built again after the battle, so the current view is asked for anew. The
    // window's address is compared, since the arena and the challenges are both shown under the
    // name "Battles".
    EXPECT_EQ(MetaGameView::Current().CurrentWindow(), &MetaGameView::Current().BattlesArenaWindow().Window());
}

/// The lobby comes back on the very window it was left on, where two windows are of one class.
TEST_F(LobbyShell, TheChallengesListComesBackAfterItsBattleAndNotTheArena) {
    Click("Hub/Challenges");
    ASSERT_TRUE(Shows("Battles"));
    Click("daily_skirmish");
    StepSeconds(0.5);
    Click("daily_skirmish");
    ASSERT_TRUE(Shows("Briefing"));
    Click("Briefing/Play");
    ASSERT_TRUE(BattleLoads());

    Game::World()->HardQuit();
    ASSERT_TRUE(StepUntil([] { return GameView::Meta() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(Shows("Battles"));
    // Comparing addresses is what tells the challenges' window from the arena's; by name alone
    // this check would pass for either.
    EXPECT_EQ(MetaGameView::Current().CurrentWindow(), &MetaGameView::Current().BattlesChallengeWindow().Window());
}

TEST_F(LobbyShell, ANotificationTappedBeforeTheLobbyOpensItsWindowAndEveryKeyIsSpentAtTheStart) {
    const EntityType box = Game::Info().Loot().TypesOf<ShopLootBoxInfo>().front()->Type();
    // The doubled braces are escapes of Format and come out as single ones; {0} takes the raw id
    // of the box. The tweak makes the second key below worth a loot box, so that a grant would be
    // seen in the count.
    gamedata::Tweak(
        Game::Info().LocalNotificationInfo(), "_rewards",
        Format(
            R"([{{"Brasswhistle.GDI.FirebaseReward":{{"Key":"reward_48hours_after_launch","LootBox":{{"Brasswhistle.GDI.EntityType":{{"_uid":{0}}}}}}}}}])",
            box.RawUid()));
    const int boxes = lobby_service::Game::LocalHostProfile().Loot().UnopenedBoxesCount();
    // The keys are set before the match starts, so they are waiting when the lobby starts again
    // after the quit. The first opens the contracts window, and the second must be cleared along
    // with it and not left for the later reward pass.
    Game::GameNotificationsManager()->NotificationData = {{"open_quests", ""}, {"reward_48hours_after_launch", ""}};
    EnterMatch(kTeamMatch);
    Game::World()->HardQuit();
    ASSERT_TRUE(StepUntil([] { return GameView::Meta() && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(Game::GameNotificationsManager()->NotificationData.empty());
    EXPECT_TRUE(Shows("ContractsWindow"));
    StepSeconds(3);  // past the reward pass, which finds nothing left to grant
    EXPECT_FALSE(IsShown("LootBoxRewardsWindow"));
    // The count was read before the battle and the battle was quit, so a higher number here could
    // only come from the notification's box.
    EXPECT_EQ(lobby_service::Game::LocalHostProfile().Loot().UnopenedBoxesCount(), boxes);
    EXPECT_TRUE(IsShown("ContractsWindow"));
}

/// Answers every timer check with a failure, noting when each came, and sends everything else nowhere.
class FailingTimerChecks : public ProfileApiTranscoder<JsonSerializer> {
public:
    // The base gets the address of _resender before that member is constructed, so the base
    // constructor may keep the pointer but not use it. The sender is connected in the body, when
    // both members exist.
    FailingTimerChecks() : ProfileApiTranscoder(&_resender, nullptr) { _resender.SetSender(&_nowhere); }

    Task<ApiResponse> CheckTimers() override { return Fail(); }

    // Declared ahead of _resender, which is built on it: members are constructed in order of
    // declaration and destroyed in reverse, so the stack outlives the resender.
    ResendMessagesStack Stack;
    std::vector<double> Checks;

private:
    Task<ApiResponse> Fail() {
        // Unscaled time is noted so that the gaps are measured apart from any scaling of the
        // game's clock.
        Checks.push_back(Time::UnscaledNow());
        co_return EMessageStatus::ServerFail;
    }

    ClientMessageResender _resender{Stack, [] { return true; }};
    BinaryLoopBack _nowhere;
};

TEST_F(LobbyShell, ATimerCheckThatKeepsFailingIsTriedFiveTimesHalfASecondApartThenPausesHalfASecond) {
    FailingTimerChecks service;
    // The network manager hands the requests back to the host in this process whenever it looks at the line.
    const auto failing = [&] {
        lobby_service::Game::SetProfileApi(service, service.Stack);
        return service.Checks.size() >= 6;
    };
    ShownProfile().QuestsMut().TimeResetTasks = 0;  // long past, so each pass asks at once
    FrameSeconds = 600;                             // through the wait for the reset that the cycle saw before
    // In each frame failing() runs first for its side effect of putting the test's service in
    // place; the wait then ends with the first check. Two days of game time in frames of 600
    // seconds are at most 288 frames.
    ASSERT_TRUE(StepUntil([&] { return failing() || !service.Checks.empty(); }, 2 * 86400));
    // Back to ordinary frames before the retries, because half-second gaps could not be measured
    // in frames of ten minutes.
    FrameSeconds = kFrame;
    const bool passedTwice = StepUntil(failing, 5);
    // Must come before the assertion. A failed ASSERT returns at once, and the game would go on
    // holding a service that lives on this function's stack.
    lobby_service::Game::ResetProfileApi();
    ASSERT_TRUE(passedTwice);
    const double first = service.Checks[0];
    for (size_t check = 1; check < 6; ++check) {
        // Checks 1 to 4 are due at 0.5, 1.0, 1.5 and 2.0 seconds after the first. Check 5 opens
        // the next round, after the pause of half a second, at 2.5. Two frames of slack cover the
        // rounding of each time to a frame.
        const double expected = check < 5 ? 0.5 * static_cast<double>(check) : 2.5;
        EXPECT_NEAR(service.Checks[check] - first, expected, 2 * kFrame) << "check " << check;
    }
}

// The level of the events gates only the greeting that announces them.
TEST_F(LobbyShell, TheMapsOpenTheEventsBelowTheirLevelToo) {
    // Without a level below the gate the rest would show nothing, so this stops the test if the
    // design data or the starting profile changes.
    ASSERT_LT(PlayerLevel(), Game::Info().Events().EventOpenLevel());
    Click("Hub/MapsLink");
    ASSERT_TRUE(Shows("Maps/Calendar"));
    Click("Maps/Calendar");
    EXPECT_TRUE(Shows("AllEvents"));
}

TEST_F(LobbyShell, TheOfflineAllowanceCountsItsRenewalDownToZeros) {
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles/OfflineAllowance"));
    EXPECT_THAT(TextOf("OfflineAllowance/Renews"), testing::Not(HasSubstr("00:00:00")));
    // The jump goes past the renewal time, so the time left would be negative. The text has to
    // stop at 00:00:00, and the next second and a half lets the window refresh it.
    Time::UseSteppedClock(Time::UtcSeconds() + 2 * 24 * 3600);  // a player back after two days
    StepSeconds(1.5);
    EXPECT_THAT(TextOf("OfflineAllowance/Renews"), HasSubstr("00:00:00"));
}

// Offline battles pay their experience in full and level up, so the card's figure (the experience still needed, less
// one) is a distance, and its words must not read as an amount the player may still earn.
TEST_F(LobbyShell, TheOfflineCardSaysHowFarTheNextLevelIsAndPromisesNoLimit) {
    // 300 points past the start of level 2 put the player inside a level, where gained, span and
    // distance are three different numbers and cannot be mistaken for one another.
    lobby_service::Game::LocalHostProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(2) + 300);
    Await(Game::ProfileApi().SyncProfile());
    StepSeconds(0.5);
    const std::string header = TextOf("Hub/Header/Xp");  // "300/1400 XP": gained and span of the level
    // stoi stops at the first character that is not a digit, so "300/1400 XP" gives 300 from the
    // front and 1400 from behind the slash. The card must then contain 1400 - 300 - 1 = 1099.
    const int gained = std::stoi(header), span = std::stoi(header.substr(header.find('/') + 1));
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("OfflineAllowance/Experience"));
    StepSeconds(1.5);
    // Lower case lets the phrases below match wherever they stand in the sentence, also at its
    // start.
    const std::string said = ToLower(TextOf("OfflineAllowance/Experience"));
    EXPECT_THAT(said, HasSubstr(std::to_string(span - gained - 1))) << said << " against the header's " << header;
    for (const char* limit : {"up to", "before", "limit", "allowance", "can earn", "left to earn"}) {
        EXPECT_THAT(said, testing::Not(HasSubstr(limit))) << said;
    }
}

TEST_F(LobbyShell, ABattlePlayedToItsEndPaysAndTheHubShowsIt) {
    const std::string coins = TextOf("Hub/Coins"), experience = TextOf("Hub/Experience");
    // The battle is cut to a duration of 10 so that it can be played to its natural end, which
    // pays, unlike a quit.
    Tweak(kTeamMatch.RequiredInfo<MatchInfo>().GetMatchSetting(0), "Duration", "10");
    const uint32_t played = Game::ProfileCache().Stats().MatchPlayed();
    Click("Hub/Battle");
    ASSERT_TRUE(BattleLoads());
    ASSERT_TRUE(StepUntil([] { return Game::MatchPlayed() == 1; }));

    // The world may already be gone once the match is counted as played, so it is quit only if it
    // is still there.
    if (Game::World()) Game::World()->HardQuit();
    ASSERT_TRUE(StepUntil([] { return IsShown("Hub") && !Game::StateManager().IsLoading(); }));
    EXPECT_EQ(Game::ProfileCache().Stats().MatchPlayed(), played + 1);
    EXPECT_NE(TextOf("Hub/Coins"), coins);
    EXPECT_NE(TextOf("Hub/Experience"), experience);
}

/// A player of level 6 back from a won battle is asked for a rating, at most once an hour of the running game; a
/// lower level, a run without a battle, or a build without a store page to send him to, asks nothing.
TEST_F(LobbyShell, AWonBattleAsksForARatingAtMostOnceAnHour) {
    constexpr int kRatingLevel = 6;
    // The level is set on the host's profile and then synced, so host and client agree on it; a
    // change to the cached copy alone could be overwritten by the next sync.
    const auto setLevel = [this](int level) {
        lobby_service::Game::LocalHostProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(level));
        Await(Game::ProfileApi().SyncProfile());
    };
    // Runs the lobby's check, gives the popup a frame to appear and closes it again, so that one
    // call does not leave a popup behind for the next to find.
    const auto asked = [this] {
        Lobby().CheckRateUsReady();
        Step();
        const bool shown = IsShown("RateUsPopup");
        if (shown) Shown("RateUsPopup").Require<RateUsPopupView>().Close();
        return shown;
    };
    Deployment::Set(kStorePageSetting, "https://store.example/brasswhistle");
    // The store page and the level are right at this point, so the refusal that follows can be put
    // down to the missing battle.
    setLevel(kRatingLevel);
    EXPECT_FALSE(asked()) << "no battle played in this run";
    setLevel(1);  // the first level's fast battle is the short team match

    Tweak(kTeamMatch.RequiredInfo<MatchInfo>().GetMatchSetting(0), "Duration", "10");
    Click("Hub/Battle");
    ASSERT_TRUE(BattleLoads());
    auto& battles = Game::BattleDistributor();
    ASSERT_TRUE(StepUntil([&] { return battles.BattleResults().has_value(); }));
    // The outcome of the simulated battle is not certain, so its results are copied, marked as won
    // and handed back under the same session id. The assertion after it makes sure that the
    // distributor took them.
    gamedata::BattleResults won = *battles.BattleResults();
    won.WinState = EWinState::Win;
    battles.TakeResults(won, EntitiesWorld::GetGameSession(PlayerId::ClientSessionId).ServerSessionId(), "");
    ASSERT_EQ(battles.BattleResults()->WinState, EWinState::Win);
    // Raised before the quit, because the lobby asks on its way back and would find level 1
    // otherwise.
    setLevel(kRatingLevel);
    if (Game::World()) Game::World()->HardQuit();
    ASSERT_TRUE(StepUntil([] { return IsShown("Hub") && !Game::StateManager().IsLoading(); }));
    EXPECT_TRUE(IsShown("RateUsPopup")) << "asked on the way back";
    Shown("RateUsPopup").Require<RateUsPopupView>().Close();

    EXPECT_FALSE(asked()) << "within the hour";
    constexpr double kAnHour = 3600;
    // One frame as long as an hour, so the waiting time is over without stepping through it. The
    // two refusals after it come before the accepted ask, as a shown popup would start a new hour
    // and hide the reason.
    FrameLoop::Step(kAnHour);
    Deployment::Set(kStorePageSetting, "");
    EXPECT_FALSE(asked()) << "nowhere to send him";
    Deployment::Set(kStorePageSetting, "https://store.example/brasswhistle");
    setLevel(kRatingLevel - 1);
    EXPECT_FALSE(asked()) << "below the level";
    setLevel(kRatingLevel);
    EXPECT_TRUE(asked()) << "an hour later";
    Deployment::Set(kStorePageSetting, "");
}

TEST_F(LobbyShell, TheBattleButtonCountsDownUnlessThePlayerHoldsIt) {
    Click("Hub/Battle");
    ASSERT_TRUE(Shows("Briefing/Countdown"));
    Click("Countdown/Hold");
    // Longer than the countdown would run, so a briefing that is still open shows that the hold
    // stopped it. The second round clicks the same button without holding, and the battle loads by
    // itself.
    StepSeconds(6);
    ASSERT_TRUE(IsShown("Briefing"));

    PressKey(Key::Escape);
    ASSERT_TRUE(Shows("Hub"));
    Click("Hub/Battle");
    EXPECT_TRUE(BattleLoads());
}

TEST_F(LobbyShell, TheArenaShowsTheTopOfTheBoardOfTheTierShown) {
    // Looks up what a window should show straight from the design data: the first board of the
    // leaderboard with this tier, or null when the tier has none.
    const auto tierBoard = [](ETier tier) -> const LeaderboardReward* {
        const auto& boards = Game::Info().Matches().MultiplayerGroup().Leaderboards();
        const auto board =
            std::ranges::find_if(boards, [&](const LeaderboardInfo* each) { return each->Tier == tier; });
        return board == boards.end() ? nullptr : (*board)->Rewards().Boards.front();
    };
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles/Board/Rows/Score"));
    EXPECT_EQ(Split(TextOf("Battles/Board/Rows"), '|').size(), 5u * 3);  // place, name and score
    const BattlesWindow& window = Shown("Battles").Require<BattlesWindow>();
    // A null here would also equal a null from tierBoard, and the comparison below would pass with
    // no board shown at all.
    ASSERT_NE(window.ShownBoard(), nullptr);
    EXPECT_EQ(window.ShownBoard(), tierBoard(Game::ProfileCache().Stats().Tier()));
    Click("Battles/Tiers/TierB");
    EXPECT_EQ(window.ShownBoard(), tierBoard(ETier::B)) << "a tier picked above the cards";
    EXPECT_TRUE(IsShown("Battles/Board/Rows"));
    Click("Battles/Board/AllScores");
    EXPECT_TRUE(Shows("LeaderboardsWindow"));

    // On a map the board follows the tier of an arena match when one is chosen, and stays put for a challenge.
    Lobby().BattlesLocationWindow().Open(EntityType::GetMapType(0));
    ASSERT_TRUE(Shows("quarry_scramble"));
    const BattlesWindow& location = Shown("Battles").Require<BattlesWindow>();
    const EntityType firstArenaMatch = Shown("quarry_scramble").Require<MatchSettingViewModel>().MatchId();
    // The expected tier comes from the level at which the map's arena match unlocks, not from the
    // player's own tier, which the arena window starts with.
    const LeaderboardReward* arenaBoard =
        tierBoard(ETierExt::FromLevel(static_cast<uint8_t>(firstArenaMatch.RequiredInfo<MatchInfo>().LevelLock())));
    EXPECT_EQ(location.ShownBoard(), arenaBoard);
    Click("target_shoot");
    // target_shoot is the challenge on this map; choosing it must leave the arena match's board in
    // place.
    EXPECT_EQ(location.ShownBoard(), arenaBoard);
}

/// Each rebind lays the arena's reward line out afresh: one step a line entry with its state, centred by padding.
TEST_F(LobbyShell, TheArenaRewardLineIsRefilledStepByStepAndPaddedToItsWidth) {
    const MatchGroupInfo& arena = Game::Info().Matches().MultiplayerGroup();
    const RewardLineReward* line = arena.Rewards().Line;
    ASSERT_NE(line, nullptr);
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles/RewardLine/Steps/Step"));
    BattlesWindow& window = Shown("Battles").Require<BattlesWindow>();
    // Binds the window a second time, so leftover steps from the first filling would show up as
    // too many children in the count below.
    window.MakeBindReadyAndRebindAll();
    Step(2);

    Object& steps = Shown("Battles/RewardLine/Steps");
    const int count = static_cast<int>(line->Items().size());
    ASSERT_EQ(steps.ChildCount(), count);
    const int score = Game::ProfileCache().Matches().GetLineScore(arena);
    const int claimed = Game::ProfileCache().Matches()[arena.Type()].GetLineRewardClaimedCount();
    for (int index = 0; index < count; ++index) {
        // The steps stand in the order of the line's items, so one index serves for both the
        // widget and its target score and state.
        auto& widget = steps.Child(index).Require<BindableDataStore>();
        EXPECT_EQ(widget.GetInt("Score"), line->Items()[index].TargetScore);
        EXPECT_EQ(widget.GetInt("State"), static_cast<int>(BattlesWindow::LineState(*line, index, score, claimed)));
    }
    // The width is checked to be above 0 first, as an area that has not been laid out would make
    // the expected padding 0 and the comparison empty.
    const float width = RectTransform::Of(steps).Width();
    ASSERT_GT(width, 0);
    const Insets padding = steps.Require<RowLayout>().Padding();
    // The padding is half of one share when the width is split into one share more than there are
    // steps, cut to a whole number. With 5 steps on a width of 500: 500 / 6 * 0.5 = 41.67, so 41
    // on either side.
    EXPECT_EQ(padding.Left, static_cast<float>(Truncate(width / static_cast<float>(count + 1) * 0.5f)));
    EXPECT_EQ(padding.Right, padding.Left);
}

/// The challenges and a map share one window: back from the map, it takes the challenges' group again, and their
/// leaderboards open from it.
TEST_F(LobbyShell, TheChallengesShownAgainFromHistoryTakeTheirGroupAgain) {
    Click("Hub/Challenges");
    ASSERT_TRUE(Shows("Battles"));
    // Opening the map over the challenges puts its own matches into the shared window, so going
    // back has real work to do.
    Lobby().BattlesLocationWindow().Open(EntityType::GetMapType(0));
    StepSeconds(1);
    ASSERT_TRUE(Shows("quarry_scramble"));
    Lobby().Back();
    StepSeconds(1);
    ASSERT_EQ(Lobby().CurrentWindow(), &Lobby().BattlesChallengeWindow().Window());
    // Called directly on the window: the leaderboards can open from it only if the challenges'
    // group is in place again.
    Lobby().BattlesChallengeWindow().Window().OpenLeaderboard();
    EXPECT_TRUE(Shows("LeaderboardsWindow"));
}

/// One window serves the three modes, each opening taking its own, and its header says which is shown.
TEST_F(LobbyShell, TheBattlesWindowTakesTheModeOfEachOpeningAndNamesItInItsHeader) {
    // Reads the mode anew from whatever battles window is shown, because each opening below may
    // change it.
    const auto shown = [] { return Shown("Battles").Require<BattlesWindow>().Mode(); };
    Lobby().BattlesArenaWindow().Open(ETier::D);
    ASSERT_TRUE(Shows("Battles"));
    StepSeconds(1);
    EXPECT_EQ(shown(), BattlesWindow::EBattlesMode::Arena);
    // The tier is part of the text key here, so the arena's title also shows which tier the
    // opening asked for.
    EXPECT_EQ(TextOf("Battles/Header/Title"), Game::LocalizerFunc("WindowHeader/Arena -D-"));
    Lobby().BattlesChallengeWindow().Open();
    StepSeconds(1);
    EXPECT_EQ(shown(), BattlesWindow::EBattlesMode::Challenge);
    EXPECT_EQ(TextOf("Battles/Header/Title"), Game::LocalizerFunc("WindowHeader/Challenges"));
    Lobby().BattlesLocationWindow().Open(EntityType::GetMapType(0));
    StepSeconds(1);
    EXPECT_EQ(shown(), BattlesWindow::EBattlesMode::Location);
    EXPECT_EQ(TextOf("Battles/Header/Title"), Game::LocalizerFunc(EntityType::GetMapType(0).LocalizeNameKey()));
}

/// The panel of running matches asks for them every five seconds for as long as it is open, under another window too,
/// and a match joined from it closes it.
TEST_F(LobbyShell, TheRunningMatchesAreAskedForWhileTheirPanelIsOpenAndAJoinClosesIt) {
    // Stands in for the match maker and counts the requests, so the polling can be measured
    // without a server.
    MatchMakerWithoutBattles matchMaker;
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles/Running"));
    BattlesWindow& window = Shown("Battles").Require<BattlesWindow>();
    Click("Battles/Running");
    ASSERT_TRUE(Shows("RunningMatches"));
    EXPECT_EQ(matchMaker.PublicMatchRequests, 1);
    // Opening the panel asks once, and this wait reaches just past the first interval of 5
    // seconds: exactly one more request is due, with the next at 10.
    StepSeconds(5.5);
    EXPECT_EQ(matchMaker.PublicMatchRequests, 2);

    Lobby().MatchBrowserWindow().Open();
    ASSERT_TRUE(Shows("Browser"));
    // Taken after the browser has opened, so its own request is inside the base figure and the
    // single request counted next belongs to the panel.
    const int asked = matchMaker.PublicMatchRequests;  // the browser's own as well
    StepSeconds(5);
    EXPECT_EQ(matchMaker.PublicMatchRequests, asked + 1) << "the panel stays open under the browser";
    window.CloseMatchesBrowser();
    // Longer than a whole interval, so a timer that went on after the close would have asked
    // again.
    StepSeconds(6);
    EXPECT_EQ(matchMaker.PublicMatchRequests, asked + 1);

    Lobby().BattlesArenaWindow().Open(ETier::D);
    ASSERT_TRUE(Shows("Battles/Running"));
    Click("Battles/Running");
    RunningMatch running;
    running.MatchType = Game::Info().Matches().MultiplayerGroup().GetMatches().front()->Type();
    running.MatchId = 5;
    // A running match is put straight into the client's cache, which is what makes the panel offer
    // a join button without a server.
    Game::MatchMakerCache().ReceiveMatches({running});
    ASSERT_TRUE(Shows("RunningMatches/Join"));
    Click("RunningMatches/Join");
    // The join leaves the lobby, window and all, so the panel is asked for through the scene.
    EXPECT_FALSE(IsShown("RunningMatches"));
    EXPECT_TRUE(BattleLoads()) << "played offline";
}

/// The battles' backdrop fades to the hour of the match maker when the window opens, and only when the hour changed.
TEST_F(LobbyShell, TheBattlesBackdropFadesToTheHourWhenItChanged) {
    // Gives the picture's opacity, or -1 when its object is switched off, so that "faded out but
    // still on" reads as 0 and cannot pass for "off".
    const auto shows = [](std::string_view name) {
        Object* picture = Shown("Battles").FindDeep(name);
        return picture->ActiveSelf() ? picture->Require<CanvasGroup>().Alpha() : -1.f;
    };
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles"));
    StepSeconds(1);
    EXPECT_EQ(shows("Day"), 1);
    EXPECT_EQ(shows("Night"), -1) << "switched off";

    for (const bool night : {true, false}) {
        Lobby().MatchBrowserWindow().Open();
        ASSERT_TRUE(Shows("Browser"));
        // The hour changes while the browser covers the battles, so the window finds a different
        // hour when it opens again and fades then. The second pass goes back to day and shows that
        // the fade works both ways.
        Game::MatchMakerCache().SwitchDayNight();
        Lobby().BattlesArenaWindow().Open(ETier::D);
        ASSERT_TRUE(Shows("Battles"));
        const std::string_view coming = night ? "Night" : "Day", going = night ? "Day" : "Night";
        // A quarter of a second falls inside the fade, where the two opacities must add up to 1;
        // after three quarters it must be over.
        StepSeconds(0.25);
        EXPECT_GT(shows(coming), 0) << coming;
        EXPECT_LT(shows(coming), 1) << coming;
        EXPECT_FLOAT_EQ(shows(going), 1 - shows(coming)) << going;
        StepSeconds(0.5);
        EXPECT_EQ(shows(coming), 1) << coming;
        EXPECT_EQ(shows(going), -1) << going << " switched off at the end";
    }
}

TEST_F(LobbyShell, ChallengesOfAnotherDayAreLockedAndAFirstClickOnlySelects) {
    Click("Hub/Challenges");
    ASSERT_TRUE(Shows("Battles"));
    EXPECT_TRUE(IsShown("Battles/Days"));
    EXPECT_FALSE(IsShown("Battles/Tiers")) << "a tier tab would title the challenges as an arena";
    EXPECT_FALSE(IsShown("hunting_party"));

    Click("Days/Mo");
    EXPECT_THAT(TextOf("hunting_party"), HasSubstr("Monday"));
    // Two clicks would open the briefing of a challenge that is open today, as they do for
    // whisper_war below. Here the lock must stop the second one.
    for (int click = 0; click < 2; ++click) Click("hunting_party");
    EXPECT_FALSE(Shows("Briefing"));

    Click("Days/Fr");
    Click("whisper_war");
    // This waits the full 5 seconds, so the click that follows counts as the second one on a
    // selected card and not as a quick double tap.
    EXPECT_FALSE(Shows("Briefing"));
    Click("whisper_war");
    EXPECT_TRUE(Shows("Briefing"));
}

TEST_F(LobbyShell, AMapListsItsMatchesByGroupAndACardLeadsToItsGoals) {
    Lobby().BattlesLocationWindow().Open(EntityType::GetMapType(0));
    ASSERT_TRUE(Shows("quarry_scramble"));
    EXPECT_TRUE(IsShown("target_shoot"));
    EXPECT_FALSE(IsShown("harbour_street"));
    EXPECT_EQ(Shown("Battles/Groups").ChildCount(), 2);

    // Read before the goals window opens over the cards; it is the expected answer for the
    // "renews" line further down.
    const bool renews = Card("quarry_scramble").Match().RefreshTimeLeft() > TimeSpan();
    Click("quarry_scramble/Rewards");
    ASSERT_TRUE(Shows("MatchConditions"));
    const auto& goals = Shown("MatchConditions").Require<MatchConditionWindow>();
    EXPECT_GT(Shown("MatchConditions/Goal/Steps").ChildCount(), 0) << "each page is a goal card with its steps";
    EXPECT_FALSE(goals.LeftArrowActive());
    // Compares two yes-or-no answers: the zeros must stand there when the match has no refresh
    // time left and must be missing when it has, so the check holds for either kind of match.
    EXPECT_EQ(TextOf("MatchConditions/Renews").find("0 00:00:00") != std::string::npos, !renews)
        << "a match whose goals never renew reads no time left";
    // Collects the lit state of the dots from left to right, so one comparison covers both which
    // dot is lit and that no other one is.
    const auto selectedDot = [&] {
        const Object& dots = Shown("MatchConditions/Dots");
        std::vector<bool> selected;
        selected.reserve(dots.ChildCount());
        for (int index = 0; index < dots.ChildCount(); ++index) {
            selected.push_back(dots.Child(index).Require<BindableDataStore>().GetBoolean("IsSelected"));
        }
        return selected;
    };
    EXPECT_EQ(selectedDot(), (std::vector<bool>{true, false, false})) << "a dot a page, the centred one lit";
    // Two steps lead from the first of the three pages to the last, where the right arrow has to
    // go. The wait after each click lets the page glide to its place.
    for (int page = 0; page < 2; ++page) {
        Click("MatchConditions/Next");
        StepSeconds(1);
    }
    EXPECT_FALSE(goals.RightArrowActive());
    EXPECT_EQ(selectedDot(), (std::vector<bool>{false, false, true})) << "the dots follow the pages";

    PressKey(Key::Escape);
    StepSeconds(1);
    // The second card is one without a leaderboard, so its goals differ from those shown before.
    ASSERT_FALSE(Card("target_shoot").HaveLeaderboard());
    Click("target_shoot/Rewards");
    ASSERT_TRUE(Shows("MatchConditions"));
    StepSeconds(1);
    // The same window object is used again after it was closed on its last page; without a reset
    // it would open the new match's goals there.
    EXPECT_FALSE(goals.LeftArrowActive()) << "another match's goals open on their first page";
    EXPECT_TRUE(selectedDot().at(0));
}

// Its header is a text key that the map's design name is a part of.
TEST_F(LobbyShell, AMapsMatchesAreHeadedWithTheNameThatTheLobbyGivesTheMap) {
    // Goes through the maps of the design data and not a fixed list, so a newly added map whose
    // name has no matching header key is caught too.
    for (const TypeInfo* map : Game::Info().GetCategoryInfoBox(EntityType::EnityKind::Maps)->Types()) {
        Lobby().BattlesLocationWindow().Open(map->Type());
        ASSERT_TRUE(Shows("Battles"));
        StepSeconds(1);
        EXPECT_EQ(TextOf("Battles/Header/Title"), Game::LocalizerFunc(map->Type().LocalizeNameKey()));
    }
}

TEST_F(LobbyShell, TheHeroEndsWithTheLastRifleAndLookThatWereAskedFor) {
    Click("Hub/Arena");  // the hub would put the profile's look back
    ASSERT_TRUE(Shows("Battles"));
    Hero3DModel& hero = Lobby().MainHero3DModel();
    const WeaponItem heron(EntityType(0x1106), true), condor(EntityType(0x110A), true);
    const MobViewSkinData inBeret{.HatSkin = 2};

    // The two requests and the look follow without a frame in between, so the first rifle is
    // overtaken while it may still be on its way. Exactly one model may remain afterwards, the
    // condor with the beret.
    hero.UpdateModel({}, heron);
    hero.UpdateModel({}, condor);
    hero.ApplySkin(inBeret);
    StepSeconds(1);
    ASSERT_EQ(hero.Owner().ChildCount(), 1);
    // A handle and not a plain reference, so that the end of the test can ask whether this very
    // object is still alive.
    const Handle<Object> view = hero.Owner().Child(0);
    EXPECT_EQ(view->GetInChildren<ShootEntityView>()->EntityType(), condor.Type());
    ASSERT_TRUE(view->FindDeep("beret"));
    // The hat is put on after the model is built, so it has to be moved to the hero's layer on its
    // own.
    EXPECT_EQ(view->FindDeep("beret")->Layer(), Hero3DModel::kLayer);

    // Asks for what is already shown. The model must stay as it is: a rebuild would destroy the
    // view and empty the handle.
    hero.UpdateModel({}, condor);
    StepSeconds(1);
    EXPECT_TRUE(view);
}

// A lobby hero is a display model: the battle's behaviours would aim, catch items and follow a pawn that is not there.
TEST_F(LobbyShell, TheHeroKeepsTheEnginesPartsItsLookAndItsRifleAndNoOtherBehaviour) {
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles"));
    Hero3DModel& hero = Lobby().MainHero3DModel();
    hero.UpdateModel({}, WeaponItem(EntityType(0x110A), true));
    StepSeconds(1);
    ASSERT_EQ(hero.Owner().ChildCount(), 1);
    const Object& view = hero.Owner().Child(0);

    std::vector<std::string> behaviours;
    // Gathers the type names of what should not be there, so a failure says which behaviour was
    // left on the hero. The skin and the weapon's view are the two that a display model needs.
    for (Component* component : view.GetAllInChildren<Component>()) {
        if (IsBehaviour(*component) && !dynamic_cast<MobViewSkin*>(component) &&
            !dynamic_cast<ShootEntityView*>(component))
            behaviours.push_back(component->TypeName());
    }
    EXPECT_THAT(behaviours, IsEmpty());
    EXPECT_TRUE(view.Get<MobViewSkin>());
    EXPECT_TRUE(view.GetInChildren<ShootEntityView>());
    EXPECT_TRUE(view.Get<Animator>());
    EXPECT_THAT(view.GetAllInChildren<SkinnedMeshRenderer>(), Not(IsEmpty()));
    EXPECT_THAT(view.GetAllInChildren<Camera>(true), IsEmpty());
    EXPECT_THAT(view.GetAllInChildren<ParticleSystem>(true), IsEmpty());
}

TEST_F(LobbyShell, TheHubCountsDownToItsSoonestTimerBoxWithinTheDay) {
    const HQWindow& hub = *Scenes::Find<HQWindow>();
    // Empties all slots before filling them from the front, so no box of the case before remains.
    // The target times are set from the present moment, and the hub is asked without a frame in
    // between.
    const auto boxes = [](std::initializer_list<TimeSpan> left) {
        auto& slots = ShownProfile().LootMut().TimerBoxes;
        for (BoxStore& slot : slots) slot = {};
        size_t index = 0;
        for (const TimeSpan each : left) {
            slots[index] = BoxStore(EntityType(0xB101), 1);
            slots[index++].SetTargetTime(DateTime::UtcNow() + each);
        }
    };
    // A zero span: the box's target time is now, so it can be opened already.
    const TimeSpan ready;
    // The soonest box decides, so 1:02:03 and 25 minutes show "00:25:00". One ready box empties
    // the text even beside a waiting one, and so do less than a second and no boxes. 26 hours show
    // as "02:00:00", since whole days are left out.
    const struct {
        std::initializer_list<TimeSpan> Left;
        std::string_view Shown;
    } cases[] = {
        {{TimeSpan::FromHours(1) + TimeSpan::FromMinutes(2) + TimeSpan::FromSeconds(3), TimeSpan::FromMinutes(25)},
         "00:25:00"},
        {{TimeSpan::FromMinutes(25), ready}, ""},
        {{TimeSpan::FromHours(26)}, "02:00:00"},
        {{TimeSpan::FromMilliseconds(400)}, ""},
        {{}, ""},
    };
    for (const auto& [left, shown] : cases) {
        boxes(left);
        EXPECT_EQ(hub.LootBoxRemainsTime(), shown);
        EXPECT_EQ(hub.HaveLootBoxRemainsTime(), !shown.empty());
    }
}

TEST_F(LobbyShell, TheHeadersBarsAreFullAtTheLastLevelAndRank) {
    // Past the last level there is no next one to measure against, so the bar must read 1 and the
    // text "max" where other levels show a fraction and two numbers. The same goes for the rank.
    ShownProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(LevelsInfo::LevelsCount));
    ShownProfile().StatsMut().InternalGlory = RanksInfo::MaxSkillPoints;
    const auto& header = Shown("Hub").Require<WindowHeaderViewModel>();
    EXPECT_EQ(header.XpDeltaNorm(), 1);
    EXPECT_EQ(header.RankPointsDeltaNorm(), 1);
    EXPECT_EQ(header.XpText(), "max");
    EXPECT_EQ(header.RankPointsText(), "max");
}

TEST_F(LobbyShell, OnTheNarrowestScreenTheHeaderStillShowsTheMoneyAndNothingOverlaps) {
    Screen::SetSize(960, 720);
    StepSeconds(0.5);
    const auto rectOf = [](std::string_view name) { return Shown(name).Require<RectTransform>().ScreenRect(); };
    for (const char* amount : {"Header/Coins/Amount", "Header/Gold/Amount"}) {
        const TextLayout& shown = Shown(amount).Require<Text>().Shown();
        // A text that does not fit is cut with an ellipsis, so a shown layout without that glyph
        // means that the whole amount is readable.
        EXPECT_TRUE(std::ranges::none_of(shown.Glyphs, [](const TextGlyph& glyph) { return glyph.Character == U'…'; }))
            << amount;
    }
    EXPECT_LE(rectOf("Header/Rank").Max().x, rectOf("Header/Coins").Min().x);
    // Screen y grows upwards here: the top edge of the connection sign has to be at or below the
    // bottom edge of the header.
    EXPECT_LE(rectOf("Hub/Connection").Max().y, rectOf("Header").Min().y);  // under the header, where there is room
}

TEST_F(LobbyShell, OnANarrowScreenTheShopOpensAtTheStartOfASectionWiderThanTheList) {
    Screen::SetSize(960, 720);
    StepSeconds(0.5);
    Click("Hub/Shop");
    StepSeconds(2);
    const Rect view = Shown("ShopWindow/Scroll/Viewport").Require<RectTransform>().ScreenRect();
    // The first section found is the first in the list, so its left edge must meet that of the
    // viewport. The assertion on the widths keeps the check meaningful should the sections ever
    // get narrower.
    const Rect first = Shown("ShopWindow/Scroll/Viewport/Content/Section").Require<RectTransform>().ScreenRect();
    ASSERT_GT(first.width, view.width);  // or the section would rightly stand in the middle
    EXPECT_NEAR(first.x, view.x, 1);
}

TEST_F(LobbyShell, APlayerShortOfAResourceIsToldWhichAndOnlyMoneyLeadsToTheShop) {
    const struct {
        ECurrency Currency;
        const char* Says;
        bool ToShop;
    } cases[] = {{ECurrency::MoneySoft, "more coins", true},
                 {ECurrency::MoneyHard, "more gold", true},
                 {ECurrency::PvpTickets, "more tickets", false},
                 {ECurrency::PveEnergy, "more energy", false},
                 {ECurrency::CardsWeapon, "not enough", false}};
    for (const auto& [currency, says, toShop] : cases) {
        Lobby().OpenNotEnoughMoneyPopup(Price(currency, 5));
        Step();
        EXPECT_THAT(TextOf("NotEnoughMoney"), HasSubstr(says)) << says;
        // Some of these popups have a right button and some have just the left one, so the click
        // takes the right where there is one, which is the one that could lead on to the shop.
        Click(IsShown("NotEnoughMoney/Right") ? "NotEnoughMoney/Right" : "NotEnoughMoney/Left");
        Step();
        EXPECT_EQ(IsShown("ShopWindow"), toShop) << says;
        // Leaves the shop before the next case, which would otherwise find it still open and
        // misread it as its own result.
        if (toShop) Lobby().Back();
        Step();
    }
}

TEST_F(LobbyShell, JoiningAMatchThatNeverComesGivesUpAndUncoversTheScreen) {
    MatchMakerWithoutBattles matchMaker;
    EXPECT_FALSE(Await(Lobby().JoinMatchDirectAsync(PlayerPublicId(), 77)));
    // The join is tried ten times before it gives up with false. The arena must open afterwards,
    // which it could not do under a cover left over the screen.
    EXPECT_EQ(matchMaker.Joins, 10);
    Click("Hub/Arena");
    EXPECT_TRUE(Shows("Battles"));
}

TEST_F(LobbyShell, ARunningMatchCountsItsSeatsTakenAndTheWholeSecondsLeftToJoin) {
    const DateTime now = DateTime::Utc(2026, 3, 1, 12, 0, 0);
    // The clock is set to a known moment, so the seconds left depend on nothing but the numbers of
    // each case.
    Time::UseSteppedClock(now.ToUnixSeconds());
    RunningMatch match;
    match.MatchType = Game::Info().Matches().MultiplayerGroup().GetMatches().front()->Type();
    match.SeatsLeft = 1;
    // The seats come from the match setting for the player's level, as one match can have
    // different settings for different levels.
    const int seats =
        GetPlayerCount(match.MatchType.RequiredInfo<MatchInfo>().GetMatchSettingForLevel(PlayerLevel()).Players);
    auto& item = Object::Create("Running").Add<MatchBrowserItemViewModel>();
    // The seconds are cut towards zero, not rounded: 12.7 gives 12 and -3.4 gives -3. A start that
    // has passed keeps counting below zero and is not held at 0.
    for (const auto& [ahead, text] : {std::pair{12.7, "12 sec"}, {-3.4, "-3 sec"}, {0.0, "0 sec"}}) {
        match.TimeToJoin = now + TimeSpan::FromSeconds(ahead);
        item.Setup(match, {});
        EXPECT_EQ(item.TimeToJoin(), text) << ahead;
    }
    // One seat is left, so with 4 seats the text would be "3/4": the seats taken, then all of
    // them.
    EXPECT_EQ(item.PlayersCount(), Format("{0}/{1}", seats - 1, seats));
}

TEST_F(LobbyShell, ARoomCodeThatFindsNoRoomRaisesNothing) {
    MatchMakerWithoutBattles matchMaker;
    Lobby().MatchBrowserWindow().Open();
    ASSERT_TRUE(Shows("Browser"));
    Click("Browser/Code");
    TypeText("zz");
    Click("Browser/JoinRoom");
    // Waits until the last of the ten tries is made; the second after it leaves time for an error
    // message to come up, and none may.
    ASSERT_TRUE(StepUntil([&] { return matchMaker.Joins == 10; }, 10));
    StepSeconds(1);
    EXPECT_TRUE(IsShown("Browser"));
    EXPECT_EQ(TextOf("Toast"), "");
}

TEST_F(LobbyShell, ANewRoomOpensOnceTheMatchMakerHasAnsweredAndIsLeftByItsBackButton) {
    Task<> create = PrivateMatchWindow::CreateMatchAsync(Lobby());
    ASSERT_TRUE(StepUntil([&] { return create.IsDone(); }, 10));
    create.Result();
    ASSERT_TRUE(Shows("Room"));
    // Copied into a string of its own, because the code is still needed after the room's window
    // has been left.
    const std::string code = Shown("Room").Require<PrivateMatchWindow>().MatchId();
    EXPECT_THAT(code, Not(IsEmpty()));
    EXPECT_TRUE(PrivateMatchWindow::IsInRoom(code));

    PressKey(Key::Escape);
    ASSERT_TRUE(StepUntil([] { return IsShown("LeaveRoom"); }, 5));
    Click("LeaveRoom/Right");
    // Both have to hold: the match maker's room is given up and the lobby is back on its desktop.
    // A window that merely closed would leave the player listed in the room.
    EXPECT_TRUE(StepUntil([&] { return !PrivateMatchWindow::IsInRoom(code) && Lobby().IsOnDesktop(); }, 5));
}

TEST_F(LobbyShell, AProfileOfAnotherDeviceIsToldOfOnlineWithoutEitherDevicesId) {
    // Gives the cached profile a device id that does not match this machine, which is what the
    // warning below is about.
    ShownProfile().ChangeDeviceId("a-guest-key-of-another-machine");
    // Switches on the log of the undefined module besides all the others, so that an id written by
    // any of them ends up in the captured lines. This comes before the capture starts.
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture warnings;
    Game::Network().SetIsOnline(true);
    Step(2);
    Game::Network().SetIsOnline(false);
    Step(2);
    // Either id would let whoever reads the log sign in as that guest.
    for (const std::string& line : warnings.Lines()) {
        EXPECT_THAT(line, Not(HasSubstr("a-guest-key-of-another-machine")));
        EXPECT_THAT(line, Not(HasSubstr(Device::UniqueIdentifier())));
    }
    // The game was online for two frames, yet the warning may appear once only, so it must not be
    // repeated with each update.
    EXPECT_EQ(warnings.Take("[Lobby] - Update: Hey we have duplicate profile for this device id"), 1);
    EXPECT_EQ(Errors.Take("while validating profile"), 1);  // the local host refuses it
}

// The lobby's manager has one set of these openers, which its scene fills: screens that hold it as the common manager
// open the same windows as those that hold it as the lobby's.
TEST_F(LobbyShell, ScreensThatKnowOnlyTheCommonManagerOpenTheLobbysWeaponLoanAndAdvertWindows) {
    CommonUIManager& common = CommonUIManager::Above(Shown("Hub"));
    ASSERT_EQ(&common, &Lobby());
    // Opened through the common manager's type on purpose: the assertion above shows that it is
    // the same object as the lobby, and this shows that its openers are filled in as well.
    common.ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{EquippedWeapon(), false});
    EXPECT_TRUE(Shows("UpgradeWindow"));
    PressKey(Key::Escape);
    const EntityType loan = TempWeaponRules().GetTempWeapon(0);
    common.ArsenalTempWeaponWindow().Open(
        ArsenalTempWeaponWindow::Data{.Weapon = TempWeapon(WeaponItem(loan, true), 0), .Offered = true});
    EXPECT_TRUE(Shows("TempWeaponWindow"));
    PressKey(Key::Escape);
    // The result is dropped on purpose, as just the opening of the window matters and nobody
    // watches the advert to its end.
    static_cast<void>(common.AdsWindow().ShowAd("DefaultRewardedVideo"));
    EXPECT_TRUE(Shows("AdsWindow"));
}

TEST_F(LobbyShell, OnlyTheRightButtonConfirmsAPayment) {
    for (const auto& [button, confirms] : {std::pair{"Right", true}, {"Left", false}, {"Close", false}}) {
        // The popup opens with the call and its answer arrives with a click, so the task is kept,
        // the button is pressed, and only then is it awaited. Awaiting it at once would leave
        // nobody to press the button.
        Task<bool> answer = Lobby().OpenConfirmPaymentPopup({ECurrency::MoneySoft, 250});
        Step();
        EXPECT_THAT(TextOf("Payment"), HasSubstr("250"));
        Click(std::string("Payment/") + button);
        EXPECT_EQ(Await(std::move(answer)), confirms) << button;
    }
}

TEST_F(LobbyShell, AnOutgunnedPlayerIsAskedAboutArmourAndThenAboutTheRifle) {
    const MatchInfo& match = kTeamMatch.RequiredInfo<MatchInfo>();
    // The untouched match is within the player's means, so it is ready without a question. This
    // shows that the questions below come from the two raised figures.
    EXPECT_TRUE(Await(IsReadyPlayByParameters(match, Lobby())));
    Tweak(match, "_recommendedArmorValue", "9000");
    Tweak(match, "_recommendedRangeValue", "9000");

    Task<bool> ready = IsReadyPlayByParameters(match, Lobby());
    // Closing the first question is a refusal and ends the matter: the answer is false without the
    // rifle being brought up.
    Click("UpgradeArmour/Close");
    EXPECT_FALSE(Await(std::move(ready)));

    ready = IsReadyPlayByParameters(match, Lobby());
    // The left button means to play all the same. Armour is asked about first and the rifle after
    // it, and both have to be waved through for a true.
    Click("UpgradeArmour/Left");
    Click("UpgradeModules/Left");
    EXPECT_TRUE(Await(std::move(ready)));

    // Where the match hands everybody its rifle, the player's own rifle is not what is short.
    const MatchInfo* handsOut = nullptr;
    for (const MatchGroupInfo* group : Game::Info().Matches().AllGroups()) {
        for (const MatchInfo* each : group->GetMatches()) {
            // Keeps the first match found and passes over the rest; the assertion below stops the
            // test if the design data no longer has one.
            if (!handsOut && HandsOutARifle(*each)) handsOut = each;
        }
    }
    ASSERT_NE(handsOut, nullptr);
    Tweak(*handsOut, "_recommendedRangeValue", "9000");
    // The figure that is compared with the recommended range is that of the handed-out rifle, so
    // the raised 9000 must not lead to a question about the player's own.
    EXPECT_EQ(LoadoutFigures::For(*handsOut).Range.Value, handsOut->PredefinedWeapon().Range());
    EXPECT_TRUE(Await(IsReadyPlayByParameters(*handsOut, Lobby())));
    EXPECT_FALSE(IsShown("UpgradeModules"));
    EXPECT_FALSE(IsShown("UpgradeWeapon"));
}

/// Every word of each screen shows whole, and no item of a row runs into the next one or out of the row, on the
/// narrowest, the smallest, the designed and the widest window that the lobby is made for.
class WindowShapes : public LobbyShell,
                     public testing::WithParamInterface<std::tuple<std::pair<int, int>, const char*>> {
public:
    // The shipped levels that unlock more than five things are logged whenever a card lays them out.
    ~WindowShapes() override { Errors.Take("[LevelProgressViewModel] - Setup: "); }

    // Walks the active objects of all canvases and returns the paths of those that do not fit: row
    // items that overlap or leave their row, texts that are cut or wider than their box, and texts
    // that stick out of a mask. One pixel of slack absorbs rounding. An empty result means that
    // all is well.
    static std::vector<std::string> WhatDoesNotFit() {
        std::vector<std::string> faults;
        const auto check = [&](Object& object) {
            if (!object.ActiveInHierarchy()) return;
            if (const auto* row = object.Get<RowLayout>(); row && row->Enabled()) {
                const Rect own = RectTransform::Of(object).ScreenRect();
                // The right edge of the item before, starting at the row's own left edge. If one
                // item ends at 100, the next may start at 99, but 98 is reported as an overlap.
                float reached = own.x;
                for (const RectTransform* item : row->Items()) {
                    const Rect rect = item->ScreenRect();
                    // Items without a width take no room, and letting them set the edge would
                    // compare the next item with the wrong neighbour.
                    if (rect.width <= 0) continue;
                    if (rect.x < reached - 1 || rect.Max().x > own.Max().x + 1) faults.push_back(item->Owner().Path());
                    reached = rect.Max().x;
                }
            }
            const Text* text = object.Get<Text>();
            if (!text || !text->Enabled() || text->GetText().empty()) return;
            const TextLayout& shown = text->Shown();
            const bool cut =
                std::ranges::any_of(shown.Glyphs, [](const TextGlyph& glyph) { return glyph.Character == U'…'; });
            // Two signs of a text that does not fit: it was shortened with an ellipsis, or it was
            // left whole and is wider than the box that holds it.
            if (cut || shown.Size.x > RectTransform::Of(object).Size().x + 1)
                faults.push_back(object.Path() + " '" + text->GetText() + "'");
            // Words that run out of the mask round them are cut as well, but for a list's that scroll out of view.
            Object* masked = object.Parent();
            while (masked && !masked->Get<RectMask>()) masked = masked->Parent();
            if (masked && !(masked->Parent() && masked->Parent()->Get<ScrollRect>())) {
                const Rect mask = RectTransform::Of(*masked).ScreenRect(), own = RectTransform::Of(object).ScreenRect();
                if (own.x < mask.x - 1 || own.y < mask.y - 1 || own.Max().x > mask.Max().x + 1 ||
                    own.Max().y > mask.Max().y + 1) {
                    faults.push_back(object.Path() + " '" + text->GetText() + "' out of its mask");
                }
            }
        };
        for (Canvas* canvas : Scenes::FindAll<Canvas>()) canvas->Owner().Visit(check, false);
        return faults;
    }
};

TEST_P(WindowShapes, LeaveEveryWordWholeAndEveryRowApart) {
    const auto [size, screen] = GetParam();
    Screen::SetSize(size.first, size.second);
    StepSeconds(0.5);
    // Compared through a string_view because screen is a plain character pointer, and == on two
    // pointers would compare addresses.
    if (std::string_view(screen) == "EventLink") {  // the events open later than the rest
        ShownProfile().StatsMut().SetXp(Game::Info().Levels().GetExperience(Game::Info().Events().EventOpenLevel()));
    }
    // A screen is named by the button that opens it on the hub, and then by those that open it from there.
    const std::vector<std::string> path = Split(screen, ' ');
    // "Hub" is the screen that is already open and has no button. "Menu LevelPath" clicks
    // "Hub/Menu" here and then "LevelPath" in the loop, after a wait for the menu to come up.
    if (path.front() != "Hub") Click("Hub/" + path.front());
    for (size_t step = 1; step < path.size(); ++step) {
        StepSeconds(2);
        Click(path[step]);
    }
    StepSeconds(2);
    EXPECT_THAT(WhatDoesNotFit(), testing::IsEmpty());
}

// Combine runs each of the 4 sizes with each of the 18 screens, 72 tests in all, so a new entry in
// either list adds a whole row of them.
INSTANTIATE_TEST_SUITE_P(LobbyShell, WindowShapes,
                         testing::Combine(testing::Values(std::pair{960, 720}, std::pair{1024, 600},
                                                          std::pair{1280, 720}, std::pair{2560, 1080}),
                                          testing::Values("Hub", "Arsenal", "Wardrobe", "Goals", "Progress",
                                                          "Menu LevelPath", "Leaderboards", "Shop", "Boxes", "MapsLink",
                                                          "EventLink", "MissionsLink", "Challenges", "Arena", "Perks",
                                                          "Friends", "Menu", "Settings")));

/// The missions of every episode stand whole on their board, one beside the next, on the smallest, the designed and
/// a large window; the path does not run on past the board's edge, nor the row of episodes past its last one.
class MissionBoards : public LobbyShell, public testing::WithParamInterface<std::pair<int, int>> {
public:
    /// Where the row of episodes leaves the view empty: after its last episode, or before its first.
    static std::string EpisodeRowGap(Object& episode) {
        const auto* scroll = episode.GetInParent<ScrollRect>();
        if (!scroll || !scroll->Content()) return "no row";
        const Rect view = scroll->ViewRect().ScreenRect(), row = scroll->Content()->ScreenRect();
        if (row.x > view.x + 1) return Format("{0} px before the first", row.x - view.x);
        if (row.width > view.width && row.Max().x < view.Max().x - 1)
            return Format("{0} px after the last", view.Max().x - row.Max().x);
        return {};
    }
};

TEST_P(MissionBoards, ShowEveryMissionOfAnEpisodeWhole) {
    Screen::SetSize(GetParam().first, GetParam().second);
    StepSeconds(0.5);
    Click("Hub/MissionsLink");
    ASSERT_TRUE(Shows("Episodes"));
    // A click on an episode fills the row of episodes again: each is looked up anew.
    const auto episodes = [] {
        std::vector<Object*> found;
        Shown("Episodes").Visit([&](Object& object) {
            if (object.Name() == "Episode" && object.ActiveInHierarchy()) found.push_back(&object);
        });
        return found;
    };
    const size_t count = episodes().size();
    // At least two episodes are needed for the clicks below to change anything.
    ASSERT_GE(count, 2u);
    StepSeconds(1);  // the row glides to the episode that the player has reached
    EXPECT_EQ(EpisodeRowGap(*episodes().front()), "");
    for (size_t index = 0; index < count; ++index) {
        Object* episode = episodes().at(index);
        const std::string name = TextOf(*episode);
        Click(*episode);
        StepSeconds(1);
        const Rect board = RectTransform::Of(Shown("Board/Scroll/Viewport")).ScreenRect();
        int missions = 0;
        // The right edge of the mission before, starting at the board's left edge. A card must
        // begin at or after it and end within the board, so overlaps and cards that stick out are
        // found in one pass.
        float reached = board.x;
        Shown("Board/Scroll").Visit([&](Object& card) {
            if (card.Name() != "Mission" || !card.ActiveInHierarchy()) return;
            const Rect shown = RectTransform::Of(card).ScreenRect();
            EXPECT_TRUE(shown.x >= board.x && shown.Max().x <= board.Max().x && shown.x >= reached)
                << card.Path() << " of " << name;
            reached = shown.Max().x;
            ++missions;
        });
        // Guards against a board that shows nothing, on which the checks inside the visit would
        // pass without having run.
        EXPECT_GE(missions, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(LobbyShell, MissionBoards,
                         testing::Values(std::pair{1024, 600}, std::pair{1280, 720}, std::pair{1920, 1080}));

TEST_F(LobbyShell, TwoBuildsOfTheEpisodesInARowLeaveEachTierAndEpisodeOnce) {
    Click("Hub/MissionsLink");
    ASSERT_TRUE(Shows("Episodes"));
    const auto count = [](std::string_view name) {
        int found = 0;
        // The comparison and the test for active give a bool, which adds 1 for an object that
        // matches and 0 for others.
        Shown("Episodes").Visit([&](Object& object) { found += object.Name() == name && object.ActiveInHierarchy(); });
        return found;
    };
    const auto& perTier = Game::Info().Matches().PveEpisodesPerTier();
    size_t episodes = 0;
    for (const auto& [tier, group] : perTier) episodes += group.size();
    auto& window = Shown("Episodes").Require<PveEpisodesWindow>();

    window.MakeBindReadyAndRebindAll();
    EXPECT_EQ(count("Tier"), 1) << "the first tier at once, each next one a frame later";
    window.MakeBindReadyAndRebindAll();  // over a build that waits for its next frame
    // One frame a tier and one more, enough for the second build to finish. Had the first build
    // gone on beside it, its tiers and episodes would be counted twice here.
    Step(static_cast<int>(perTier.size()) + 1);
    EXPECT_EQ(count("Tier"), static_cast<int>(perTier.size()));
    EXPECT_EQ(count("Episode"), static_cast<int>(episodes));
}

/// The claim button stands for the selected episode: it shows for a finished episode and goes with a click on another.
TEST_F(LobbyShell, TheEpisodesClaimFollowsTheSelection) {
    const auto& episodes = Game::Info().Matches().PveEpisodes();
    ASSERT_GE(episodes.size(), 3u);  // the lessons come first
    // Every flag of the episode won and its first reward taken: the second waits.
    MatchStore& matches = lobby_service::Game::LocalHostProfile().MatchesMut();
    for (const MatchInfo* mission : episodes[1]->GetMatches()) {
        // The stored data is copied, changed and written back with Set; changing the copy alone
        // would leave the store as it was.
        MatchData won = matches[mission->Type()];
        won.MakeAllDone(*mission);
        matches.Set(mission->Type(), won);
    }
    MatchData rewards = matches[episodes[1]->Type()];
    rewards.IncreaseDoneCount(MatchData::kPveRewardsCounter);
    matches.Set(episodes[1]->Type(), rewards);
    Await(Game::ProfileApi().SyncProfile());
    Click("Hub/MissionsLink");
    ASSERT_TRUE(Shows("Episodes"));
    auto& window = Shown("Episodes").Require<PveEpisodesWindow>();
    // Selected through the window and not by a click, so the test does not depend on where the row
    // of episodes has glided to.
    window.SelectEpisode(*episodes[1], 0, false);
    Step();
    EXPECT_TRUE(IsShown("Episodes/Claim"));
    // The next episode has nothing finished, so a button left over from the selection before would
    // be seen at once.
    window.SelectEpisode(*episodes[2], 0, false);
    Step();
    EXPECT_FALSE(IsShown("Episodes/Claim"));
}

/// A goal pays on every win that meets it while the episode counts it once, so a mission won before says so.
TEST_F(LobbyShell, AMissionWonBeforeSaysThatItsGoalsPayAgain) {
    constexpr EntityType kTheLookout{0xC901};  // the first mission after the lessons
    // The ASSERT macros return from the function they stand in, so they need a lambda that returns
    // nothing, and a failure there ends the lambda and not the test.
    const auto openTheLookout = [this] {
        Click("Hub/MissionsLink");
        ASSERT_TRUE(Shows("Episodes"));
        StepSeconds(1);
        Object* first = nullptr;
        Shown("Board/Scroll").Visit([&](Object& card) {
            // Keeps the first active card in the order of the visit and ignores the others.
            if (!first && card.Name() == "Mission" && card.ActiveInHierarchy()) first = &card;
        });
        ASSERT_TRUE(first);
        Click(*first);
        StepSeconds(0.5);
    };
    openTheLookout();
    EXPECT_FALSE(IsShown("PaysAgain")) << "nothing won yet";

    PressKey(Key::Escape);
    MatchStore& matches = lobby_service::Game::LocalHostProfile().MatchesMut();
    MatchData won = matches[kTheLookout];
    // Counts goal 0 as met once, which is all that makes the mission one that was won before.
    won.IncreaseDoneCount(0);
    matches.Set(kTheLookout, won);
    Await(Game::ProfileApi().SyncProfile());
    StepSeconds(0.5);
    // The mission is opened a second time after the sync, so its window is filled from the changed
    // profile and not from what it showed before.
    openTheLookout();
    EXPECT_THAT(TextOf("PaysAgain"), HasSubstr("every win"));
}

/// An event's card counts down to its end in days, hours and minutes.
TEST_F(LobbyShell, AnEventCardCountsDownToItsEnd) {
    // The events unlock at this level; the profile is raised and synced before the calendar is
    // opened.
    lobby_service::Game::LocalHostProfile().StatsMut().SetXp(
        Game::Info().Levels().GetExperience(Game::Info().Events().EventOpenLevel()));
    Await(Game::ProfileApi().SyncProfile());
    Click("Hub/MapsLink");
    Click("Maps/Calendar");
    ASSERT_TRUE(Shows("AllEvents"));
    EXPECT_TRUE(IsShown("AllEvents/Tile/Ends/EndsIn")) << TextOf("AllEvents");

    const EventInfo* event = Game::Info().Events().GetAllVisibleEvents().at(0);
    // (3 * 1440 + 30) * 60 = 261000 seconds, which reads as 3 days, 0 hours and 30 minutes.
    constexpr int64_t kThreeDaysAndAHalfHour = (3 * 24 * 60 + 30) * 60;  // seconds
    Time::UseSteppedClock(event->EndDate.UnixSeconds - kThreeDaysAndAHalfHour);
    // Leaves the window and opens it again so that its cards are set up under the new clock.
    PressKey(Key::Escape);
    StepSeconds(0.5);
    Click("Maps/Calendar");
    ASSERT_TRUE(Shows("AllEvents"));
    // The text is checked up to the hours and no further, because the minutes run on while the
    // frames are stepped.
    EXPECT_THAT(TextOf("AllEvents"), HasSubstr("Ends in 3d 00:"));
}

TEST_F(LobbyShell, AFastBattleAskedForWhileABattleLoadsIsDrawnButNotStarted) {
    const std::string before = Prefs::GetString(MatchesGdInfoSection::PREFS_KEY);
    MetaGameView::StartOfflineMatch(kTeamMatch.RequiredInfo<MatchInfo>());
    // No frame is stepped between the start and the next call, so the fast battle is sure to be
    // asked for while the other one loads.
    ASSERT_TRUE(Game::StateManager().IsLoading());
    Lobby().GoFightFast(false);
    // The stored weights change with the draw, so different text shows that a match was picked
    // even though none is started. The wait after it gives a briefing time to appear, and none
    // may.
    EXPECT_NE(Prefs::GetString(MatchesGdInfoSection::PREFS_KEY), before) << "the draw has lowered its match's weight";
    StepSeconds(0.5);
    EXPECT_FALSE(IsShown("Briefing"));
}

/// An arena start pays its entry once however often Play is tapped meanwhile, and a player without the tickets is
/// offered them and starts nothing.
TEST_F(LobbyShell, AnArenaStartPaysOnceForItsTapsAndStartsNothingUnpaid) {
    // A reference into the host's profile, so the count below is what was really paid and not what
    // the client shows.
    auto& tickets = lobby_service::Game::LocalHostProfile().MatchesMut();
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles"));
    BattlesWindow& battles = Shown("Battles").Require<BattlesWindow>();
    const int before = tickets.PvpTickets_GetLeft();
    const int cost =
        lobby_service::GroupOf(Card("quarry_scramble").MatchId().RequiredInfo<MatchInfo>()).PvePvpEnterCost();
    ASSERT_GE(before, cost);
    // An entry that costs nothing could not show whether it was paid once or twice.
    ASSERT_GT(cost, 0);

    // Both calls come without a frame between them, like two taps before the first has had any
    // effect. The balance must fall by one cost: 20 tickets at a cost of 5 would leave 15, not 10.
    battles.Arena_Play(Shown("quarry_scramble/Play"));
    battles.Arena_Play(Shown("quarry_scramble/Play"));
    ASSERT_TRUE(BattleLoads());
    EXPECT_EQ(tickets.PvpTickets_GetLeft(), before - cost);

    Game::World()->HardQuit();
    ASSERT_TRUE(StepUntil([] { return GameView::Meta() && !Game::StateManager().IsLoading(); }));
    // Spends exactly what is left, so the balance is 0 and any cost above that is out of reach.
    tickets.PvpTickets_Spend(tickets.PvpTickets_GetLeft());
    StepSeconds(2);  // the lobby's blackout; the start has closed the battles on its way
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles"));
    Click("quarry_scramble/Play");
    ASSERT_TRUE(Shows("NotEnoughMoney"));
    EXPECT_THAT(TextOf("NotEnoughMoney"), HasSubstr("more tickets"));
    Click("NotEnoughMoney/Right");
    EXPECT_TRUE(Shows("ShopWindow"));
    // Neither loading nor a world: the offer of tickets took the place of the start and did not
    // just cover it.
    EXPECT_FALSE(Game::StateManager().IsLoading());
    EXPECT_EQ(GameView::World(), nullptr);
}

/// A tap on a card's load button while its map downloads leaves the running download alone.
TEST_F(LobbyShell, ASecondLoadTapLeavesTheRunningDownload) {
    Click("Hub/Arena");
    ASSERT_TRUE(Shows("Battles"));
    MatchSettingViewModel& card = Card("poolside");
    BundlesDownloadingData& download = card.MapBundlesDownloadingData();
    // A task that waits for 60 seconds plays the download. The lambda captures nothing, and must
    // not, because the lambda object is gone at the end of this statement while its coroutine goes
    // on.
    download.SetDownloadTask([]() -> Task<> { co_await Delay(60); }());
    download.SetDownloadProgress(0.4f);
    // Starts the button's handler directly, as a tap would. If it began a new download, the
    // progress of 0.4 set above would be lost.
    card.Spawn(card.OnLoadButtonClick());
    Step();
    EXPECT_TRUE(card.IsLoading());
    EXPECT_FLOAT_EQ(card.PercentComplete(), 0.4f) << "a new download starts again from 0";
    // Takes the pretend download away again, so the card is not left waiting for it when the test
    // ends.
    download.SetDownloadTask({});
}

/// The compact card advises the best vest and gloves of their one kind: our design data has no second kind to read.
TEST_F(LobbyShell, TheCompactCardAdvisesTheArmourOfTheOnlyKindThereIs) {
    // Index 0 is the one kind there is; index 1 must not exist for either piece, or the advice
    // could rightly be drawn from another kind.
    EXPECT_FALSE(EntityType::GetArmorType(EWear::ArmorChest, 1).Exists());
    EXPECT_FALSE(EntityType::GetArmorType(EWear::ArmorGlove, 1).Exists());
    const LevelAndRank player{PlayerLevel(), Game::ProfileCache().Stats().Rank()};
    int advised = 0;
    for (EWear piece : {EWear::ArmorChest, EWear::ArmorGlove}) {
        // The best upgrade that this level and rank have unlocked is taken for each piece, and the
        // two armour values are added up.
        advised +=
            EntityType::GetArmorType(piece, 0).RequiredInfo<EquipmentInfo>().GetMaxUnlockedUpgradeInfo(player).Armor;
    }
    const MatchInfo& match = *Game::Info().Matches().MultiplayerGroup().GetMatches().front();
    // Without this, a card that advises 0 would match a sum of 0 and the comparison would say
    // nothing.
    EXPECT_GT(advised, 0);
    EXPECT_EQ(LoadoutFigures::ForLevel(match).Armor.Recommended, advised);
}

/// A card's goal counts its payments against the count at which it is done, and a goal paid past it says so.
TEST_F(LobbyShell, AMatchCardCountsAGoalAgainstItsCount) {
    const MatchInfo& match = *Game::Info().Matches().MultiplayerGroup().GetMatches().front();
    const int doneAt = match.Rewards().GetRewards().at(0).MaxDoneCount;
    MatchStore& matches = lobby_service::Game::LocalHostProfile().MatchesMut();
    MatchData played = matches[match.Type()];
    // The <= makes one payment more than needed: with a count of 3 the loop runs for 0, 1, 2 and
    // 3, and the card must read "4/3" and still be done.
    for (int win = 0; win <= doneAt; ++win) played.IncreaseDoneCount(0);
    matches.Set(match.Type(), played);
    Await(Game::ProfileApi().SyncProfile());

    // A bare data store takes the place of the card's goal widget, so the numbers are read as they
    // were written, without any window.
    auto& widget = Object::Create("Goal").Add<BindableDataStore>();
    MatchSettingViewModel::SetupSimpleReward(widget, match, 0);
    EXPECT_EQ(widget.GetString("Numbers"), Format("{0}/{1}", doneAt + 1, doneAt));
    EXPECT_TRUE(widget.GetBoolean("IsDone"));
}

}  // namespace
}  // namespace lobby_ui
