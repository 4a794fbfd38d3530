/*
 * Boots an offline game to the lobby as a level 25 player and checks the ways into a battle:
 * missions, events, the map, the arena and rooms. A test first shapes the profile through Arrange
 * where it needs to, then drives the screens by clicks, by Escape or by calling a window directly,
 * lets frames run, and reads back what is shown or cached. Room tests play listings into the match
 * maker cache by hand. The last test needs no game and checks the arithmetic of the event's reward
 * line alone.
 */
#include <cmath>

#include "core/game/state_manager.h"
#include "core/settings/game_settings.h"
#include "engine/canvas/canvas.h"
#include "gamedata/design_data.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_ui/events/reward_line.h"
#include "lobby_ui/missions/pve_matches_window.h"
#include "lobby_ui/rooms/download_all_maps_window.h"
#include "lobby_ui/rooms/match_browser_window.h"
#include "lobby_ui/rooms/private_match_window.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/world_map/global_map_team_window.h"
#include "support/client_boot/offline_game.h"
#include "support/engine/player_hands.h"
#include "ui/binding/data_store.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace boot {
namespace {

using lobby_ui::EpisodeProgress;
using lobby_ui::MetaGameView;

// GoogleTest builds a new fixture for each test, so the constructor's boot and level hold for
// every one of them, and what one test spends or finishes is arranged anew in the next.
class ModeSelection : public OfflineGame {
protected:
    static constexpr int kVeteranLevel = 25;
    // Counted in frames, not seconds. Waits that depend on a clock, such as fades, timers and
    // polls, use StepSeconds instead.
    static constexpr int kSettleFrames = 40;

    ModeSelection() {
        // The boot must come first, since Arrange works on the host profile, the profile cache and
        // the API of a running game.
        BootToLobby();
        Arrange([](PlayerProfile& profile) {
            profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(kVeteranLevel));
        });
    }

    // Changes the player's profile on the host's side and brings it to the client. The change
    // comes after FillHostProfile, so that the fill cannot overwrite it, and the sync is awaited,
    // so that a test may read the new values from ProfileCache straight after the call.
    void Arrange(const std::function<void(PlayerProfile&)>& change) {
        FillHostProfile(lobby_service::Game::LocalHostProfile(), Game::ProfileCache());
        change(lobby_service::Game::LocalHostProfile());
        Await(Game::ProfileApi().SyncProfile());
    }

    void Press(std::string_view name) {
        Click(name);
        Step(kSettleFrames);
    }

    /// The room's window, and the listing of the room with the player as its ready leader.
    RunningMatch OpenRoom(uint32_t id) {
        RunningMatch listing;
        listing.MatchType = Game::Info().Matches().ChallengesGroup().First().Type();
        listing.MatchId = id;
        listing.Level = kVeteranLevel;
        // The first player of a listing is its leader, so the local player alone in the list makes
        // IsAdmin true. A test that wants a guest inserts somebody before it.
        listing.Players = {{lobby_ui::PlayerPublicId(), "Leader", RunningMatch::Player::EState::Ready}};
        // The room is opened with the same type, id and level as the listing, so that a later
        // ReceiveMatches of the listing concerns this room. Nothing is sent to the cache here:
        // until the caller does so, the room counts as never listed.
        BattleConnectData data;
        data.MatchType = listing.MatchType;
        data.SessionId = listing.MatchId;
        data.Level = listing.Level;
        MetaGameView::Current().PrivateMatchWindow().Open(data);
        Step(kSettleFrames);
        return listing;
    }

    void GoBack() {
        PressKey(Key::Escape);
        Step(kSettleFrames);
    }

    static const MatchGroupInfo& FirstEpisode() { return EntityType(0xC900).RequiredInfo<MatchGroupInfo>(); }

    // Marks each mission of the episode as fully done in the profile but claims nothing, so the
    // episode's rewards are still waiting.
    void FinishFirstEpisode() {
        Arrange([](PlayerProfile& profile) {
            for (const MatchInfo* mission : FirstEpisode().GetMatches()) {
                profile.MatchesMut().Set(mission->Type(), MatchData::AllDone(*mission));
            }
        });
    }

    void OpenFirstEpisode() {
        Press("MissionsLink");
        Click(EpisodeCard(FirstEpisode().PveEpisodeIndex));
        Step(kSettleFrames);
    }

    // Finds the card by its place among the objects named "Episode", in the order of the visit, so
    // the cards must stand in the order of their episode index. An index past the last card throws
    // from at() and fails the test.
    static Object& EpisodeCard(size_t index) {
        std::vector<Object*> cards;
        Shown("Episodes")
            .Visit(
                [&](Object& object) {
                    if (object.Name() == "Episode") cards.push_back(&object);
                },
                false);
        return *cards.at(index);
    }
};

TEST_F(ModeSelection, EachWindowOpensByClicksAndEscapeLeadsBack) {
    // The last name of each way is the window expected at its end, and those before it are the
    // clicks that lead there. {"MapsLink", "Calendar", "AllEvents"} is thus two clicks, a check of
    // AllEvents, and two Escapes.
    const std::vector<std::vector<std::string>> ways = {{"MissionsLink", "Episodes"},
                                                        {"EventLink", "EventWindow"},
                                                        {"MapsLink", "AllChallenges", "MatchGroup"},
                                                        {"MapsLink", "Calendar", "AllEvents"}};
    for (const auto& way : ways) {
        for (size_t i = 0; i + 1 < way.size(); ++i) Press(way[i]);
        EXPECT_TRUE(IsShown(way.back())) << way.back();
        for (size_t i = 0; i + 1 < way.size(); ++i) GoBack();
        // Fatal, because the next way starts with a link on the hub and would fail for the wrong
        // reason from any other window.
        ASSERT_TRUE(MetaGameView::Current().IsOnDesktop()) << way.back();
    }
}

TEST_F(ModeSelection, TheMapChoosesNightAndOfflineLeadsToNoRoom) {
    Press("MapsLink");
    Press("ToNight");
    EXPECT_EQ(Game::MatchMakerCache().Environment(), EMapAppearance::Night);
    Press("Rooms");
    EXPECT_FALSE(IsShown("Browser"));
    Press("CubaPoint");
    // The cast to a reference throws std::bad_cast if another kind of window is current, so the
    // checks below cannot pass on the wrong one.
    const auto& battles = dynamic_cast<lobby_ui::BattlesWindow&>(*MetaGameView::Current().CurrentWindow());
    EXPECT_EQ(battles.Mode(), lobby_ui::BattlesWindow::EBattlesMode::Location);
    EXPECT_TRUE(battles.IsSelectedMap(1));
}

TEST_F(ModeSelection, TheMapsPicturesComeBackByDayAndAPointWithoutAGlowLeadsToTheChallenges) {
    Press("MapsLink");
    // The handles are kept from the start because each picture is read again later, when it may be
    // inactive.
    const Handle<Object> day = &Shown("Maps/Places/Day");
    const Handle<Object> night = &Shown("Maps/Places/Night");
    Press("ToNight");
    // A second lets the change of pictures finish: the one shown must have reached full alpha and
    // the other must be switched off, not merely be transparent.
    StepSeconds(1);
    EXPECT_FALSE(day->ActiveSelf());
    EXPECT_EQ(night->Require<CanvasGroup>().Alpha(), 1);
    Press("ToDay");
    StepSeconds(1);
    EXPECT_TRUE(day->ActiveSelf());
    EXPECT_EQ(day->Require<CanvasGroup>().Alpha(), 1);
    EXPECT_FALSE(night->ActiveSelf());

    auto& maps = Shown("Maps").Require<lobby_ui::GlobalMapTeamWindow>();
    // The new object has no children, so OpenMap finds no glow on it. The window must then open in
    // Challenge mode, where a map's own point gives Location.
    maps.Spawn(maps.OpenMap(&Object::Create("Bare")));
    Step(kSettleFrames);
    const auto& battles = dynamic_cast<lobby_ui::BattlesWindow&>(*MetaGameView::Current().CurrentWindow());
    EXPECT_EQ(battles.Mode(), lobby_ui::BattlesWindow::EBattlesMode::Challenge);
}

TEST_F(ModeSelection, AMissionCostsItsEnergyOnceAndStarts) {
    const int energy = lobby_ui::PveEnergy();
    OpenFirstEpisode();
    const Handle<lobby_ui::PveMatchesWindow> missions(Shown("Episodes").GetInChildren<lobby_ui::PveMatchesWindow>());
    // Both calls are spawned with no frame between them, like a double press. The energy check at
    // the end expects one entry cost for all three calls.
    missions->Spawn(missions->GoToBattleAsync());
    missions->Spawn(missions->GoToBattleAsync());
    ASSERT_TRUE(StepUntil([] { return Game::StateManager().IsLoading(); }));
    // The window must have outlived the start of the load, or the third call would have nothing to
    // run on.
    ASSERT_TRUE(missions);
    missions->Spawn(missions->GoToBattleAsync());  // a press while the mission loads
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Game::World()); }));
    EXPECT_EQ(lobby_ui::PveEnergy(), energy - FirstEpisode().PvePvpEnterCost());
}

TEST_F(ModeSelection, ALockedMissionSaysWhatOpensIt) {
    OpenFirstEpisode();
    const Handle<lobby_ui::PveMatchesWindow> missions(Shown("Episodes").GetInChildren<lobby_ui::PveMatchesWindow>());
    // The second mission is chosen with the first still unfinished, as this test arranges no
    // progress, and the reason shown must say so.
    missions->SelectMatch(FirstEpisode()[1]);
    Step(kSettleFrames);
    EXPECT_EQ(TextOf("Stage/Lock/Reason"), "Finish the earlier matches first");
}

TEST_F(ModeSelection, WithoutEnergyThePopupOpensInsteadAndCountsDownFromTheWholeWait) {
    Arrange(
        [](PlayerProfile& profile) { profile.MatchesMut().PveEnergy_Spend(profile.Matches().PveEnergy_GetLeft()); });
    OpenFirstEpisode();
    Click("Play");
    ASSERT_TRUE(StepUntil([] { return IsShown("EnergyPopup"); }, 5));
    // The popup's text has whole seconds, so the fraction is cut off here too. The value is read
    // as soon as the popup shows, before more frames can move the clock.
    const auto wait = TimeSpan::FromSeconds(std::trunc(Game::ProfileCache().Matches().PveEnergy_GetNextTime()));
    EXPECT_EQ(TextOf("EnergyPopup/Timer"), wait.ToString("mm\\:ss"));
    StepSeconds(1.5);
    // After 1.5 seconds the text has gone down by two: a wait of 05:00 would read 04:58.
    EXPECT_EQ(TextOf("EnergyPopup/Timer"), (wait - TimeSpan::FromSeconds(2)).ToString("mm\\:ss"));
    EXPECT_FALSE(Game::StateManager().IsLoading());
}

TEST_F(ModeSelection, TheEventsRewardLineNamesEachSkinAndBoxUnderItsPicture) {
    Press("EventLink");
    int skins = 0;
    Shown("EventWindow")
        .Visit(
            [&](Object& step) {
                if (step.Name() != "Step") return;
                const LootItem reward = LootItem::UnPack(step.Require<BindableDataStore>().GetInt64("RewardPacked"));
                const Object* skinName = step.FindDeep("SkinName");
                const Object* boxName = step.FindDeep("BoxName");
                // Null for a reward that is neither a skin nor a box. Neither label equals it
                // then, so both are expected to be hidden and no text is compared.
                const Object* named = reward.Reward == EReward::Skin      ? skinName
                                      : reward.Reward == EReward::Lootbox ? boxName
                                                                          : nullptr;
                EXPECT_EQ(skinName->ActiveInHierarchy(), named == skinName);
                EXPECT_EQ(boxName->ActiveInHierarchy(), named == boxName);
                skins += reward.Reward == EReward::Skin ? 1 : 0;
                if (named) EXPECT_EQ(TextOf(*named), Game::LocalizerFunc(reward.EntityType.LocalizeNameKey()));
            },
            false);
    // Without this count the test would pass with no step visited, or with a line that has no skin
    // to name.
    EXPECT_GT(skins, 0) << "the event's line pays a skin";
}

TEST_F(ModeSelection, AnEventWithoutTicketsSaysSoAndDoesNotStart) {
    Arrange(
        [](PlayerProfile& profile) { profile.MatchesMut().PvpTickets_Spend(profile.Matches().PvpTickets_GetLeft()); });
    Press("EventLink");
    Press("EventWindow/Play");
    // The refusal is one logged error. Unlike the arena's card in the next test, the event opens
    // no NotEnoughMoney window and stays where it is.
    EXPECT_EQ(Errors.Take("[MatchGroupViewModelWindow] - StartMatch: Not enough tokens"), 1);
    EXPECT_FALSE(IsShown("NotEnoughMoney"));
    EXPECT_FALSE(Game::StateManager().IsLoading());
    EXPECT_TRUE(IsShown("EventWindow"));
}

TEST_F(ModeSelection, AnArenaCardsPlayCostsATicketAndOffersTicketsWhenThereAreNone) {
    const int cost = Game::Info().Matches().MultiplayerGroup().PvePvpEnterCost();
    ASSERT_GT(cost, 0) << "the arena is paid for";
    // Kept before the tickets are spent, so that the same number can be given back below. It must
    // cover the cost, or the second press could not start a match.
    const int tickets = Game::ProfileCache().Matches().PvpTickets_GetLeft();
    ASSERT_GE(tickets, cost);
    Arrange(
        [](PlayerProfile& profile) { profile.MatchesMut().PvpTickets_Spend(profile.Matches().PvpTickets_GetLeft()); });
    Press("Hub/Arena");
    Press("Battles/Play");
    EXPECT_TRUE(IsShown("NotEnoughMoney"));
    EXPECT_FALSE(Game::StateManager().IsLoading());
    // The popup is closed first, so that the next press of Play goes to the card again.
    Press("NotEnoughMoney/Close");

    Arrange([tickets](PlayerProfile& profile) { profile.MatchesMut().PvpTickets_Add(static_cast<uint16_t>(tickets)); });
    Press("Battles/Play");
    EXPECT_TRUE(StepUntil([] { return Game::StateManager().IsLoading() || Game::World(); }));
    EXPECT_EQ(Game::ProfileCache().Matches().PvpTickets_GetLeft(), tickets - cost);
}

TEST_F(ModeSelection, AFinishedEpisodePaysItsRewardsInOrder) {
    FinishFirstEpisode();
    // The claims follow an order: with all missions done the state is AllMissions, and one press
    // of Claim moves it on to AllFlags.
    EXPECT_EQ(EpisodeProgress::Of(FirstEpisode()).RewardsState(), EpisodeProgress::ERewardsState::AllMissions);
    OpenFirstEpisode();
    Press("Claim");
    EXPECT_EQ(EpisodeProgress::Of(FirstEpisode()).RewardsState(), EpisodeProgress::ERewardsState::AllFlags);
}

TEST_F(ModeSelection, ThePathTheBrowserAndTheDownloadBindTheirScreens) {
    MetaGameView& lobby = MetaGameView::Current();
    lobby.PveMatchesWindow().Open(lobby_ui::PveMatchesWindow::Data{&FirstEpisode()});
    Step(kSettleFrames);
    EXPECT_TRUE(IsShown("Reward Big"));
    // The index counts from zero and the title from one, so index 0 reads "Episode 1".
    EXPECT_THAT(TextOf(Shown("MissionPath")),
                testing::HasSubstr(Format("Episode {0}", FirstEpisode().PveEpisodeIndex + 1)));
    lobby.MatchBrowserWindow().Open();
    Step(kSettleFrames);
    EXPECT_TRUE(IsShown("CreateRoom"));
    lobby.DownloadAllMapsWindow().Open();
    Step(kSettleFrames);
    EXPECT_TRUE(lobby_ui::DownloadAllMapsWindow::IsAllMapsDownloaded(lobby));
    lobby.ArenaWindow().Open();
    Step(kSettleFrames);
    EXPECT_FALSE(lobby.ArenaWindow().IsOpened()) << "offline, the search closes itself";
}

TEST_F(ModeSelection, ARoomFollowsItsListingAndClosesWhenThePlayerIsGone) {
    RunningMatch listing = OpenRoom(71);
    // The local match maker knows no such room, so the listings are played in.
    const auto& room = Shown("Room").Require<lobby_ui::PrivateMatchWindow>();
    Game::MatchMakerCache().ReceiveMatches({listing});
    Step(kSettleFrames);
    // The room's name is its id in base 36: 71 is 1 * 36 + 35, which gives "1z". IsInRoom takes
    // the name in either case.
    EXPECT_EQ(room.MatchId(), "1z");
    EXPECT_TRUE(lobby_ui::PrivateMatchWindow::IsInRoom("1Z"));
    EXPECT_TRUE(room.IsAdminReady());
    EXPECT_THAT(TextOf(Shown("Room").GetInChildren<lobby_ui::PrivateMatchPlayerViewModel>()->Owner()),
                testing::EndsWith("|Ready"));

    // A listing that leads with another room empties the rows and the leader with them, but keeps the room.
    RunningMatch other = listing;
    other.MatchId = 72;
    Game::MatchMakerCache().ReceiveMatches({other});
    Step(kSettleFrames);
    EXPECT_FALSE(room.IsAdmin());
    EXPECT_EQ(Shown("Room").GetInChildren<lobby_ui::PrivateMatchPlayerViewModel>(), nullptr);
    EXPECT_EQ(room.MatchId(), "1z");
    EXPECT_TRUE(IsShown("Room"));
    Game::MatchMakerCache().ReceiveMatches({listing});
    Step(kSettleFrames);
    EXPECT_TRUE(room.IsAdminReady());

    // A listing of this very room without the player closes it, whereas the listing of room 72
    // above only emptied its rows.
    listing.Players.clear();
    Game::MatchMakerCache().ReceiveMatches({listing});
    Step(kSettleFrames);
    EXPECT_TRUE(MetaGameView::Current().IsOnDesktop());
}

TEST_F(ModeSelection, AGuestsPlayTypeStandsUntilTheRoomsNextListingPutsTheRoomsOwnBack) {
    RunningMatch listing = OpenRoom(73);
    // Put in front of the local player, the owner becomes the leader and the local player a guest.
    listing.Players.insert(listing.Players.begin(), {PublicId(424242), "Owner", RunningMatch::Player::EState::Ready});
    auto& room = Shown("Room").Require<lobby_ui::PrivateMatchWindow>();
    Game::MatchMakerCache().ReceiveMatches({listing});
    Step(2);
    ASSERT_FALSE(room.IsAdmin());
    // The remainder keeps the other type within 0 to 2 and always different from the room's own: 2
    // becomes 0.
    const int ownPlayType = room.MatchPlayType(), other = (ownPlayType + 1) % 3;

    room.SetMatchPlayType(other);
    EXPECT_EQ(room.MatchPlayType(), other);
    Game::MatchMakerCache().ReceiveMatches({listing});
    Step(2);
    EXPECT_EQ(room.MatchPlayType(), ownPlayType);
}

TEST_F(ModeSelection, TheCardCentredInAGroupIsTheOneTheBattlesWindowRemembers) {
    MetaGameView::Current().ChooseMatchWindow().Open(&Game::Info().Matches().ChallengesGroup());
    Step(kSettleFrames);
    auto& cards = *Shown("MatchGroup").GetInChildren<CustomScrollRect>();
    cards.SetCenteringTarget(3);
    StepSeconds(2);
    // Only a move away from the first card is required. With 0 the next check might pass on a
    // setting that was never written.
    ASSERT_NE(cards.CurrentSelectedItem(), 0);
    EXPECT_EQ(Game::Settings()->SelectedBattleVar.Get(), cards.CurrentSelectedItem());
}

TEST_F(ModeSelection, ARoomThatTheServiceNoLongerKnowsIsLeftAtTheNextPoll) {
    const RunningMatch listing = OpenRoom(71);
    // The same six seconds pass twice. Before the first listing the room must stay open, but once
    // it has been listed, a poll that no longer finds it must close it.
    StepSeconds(6);
    EXPECT_TRUE(IsShown("Room")) << "never listed, so perhaps not yet known";
    Game::MatchMakerCache().ReceiveMatches({listing});
    StepSeconds(6);
    EXPECT_FALSE(lobby_ui::PrivateMatchWindow::IsInRoom("1Z"));
    EXPECT_TRUE(MetaGameView::Current().IsOnDesktop());
}

TEST_F(ModeSelection, TheBrowserSkipsAListedMatchThatThisReleaseDoesNotKnow) {
    MetaGameView::Current().MatchBrowserWindow().Open();
    Step(kSettleFrames);
    RunningMatch known, unknown;
    known.MatchType = Game::Info().Matches().MultiplayerGroup().GetMatches().front()->Type();
    known.MatchId = 5;
    unknown.MatchType = EntityType::GetMatchType(EMatchGroup::Challenges, 250);  // of a newer release
    unknown.MatchId = 6;
    // The unknown match comes first, so a browser that stopped at it would never reach the known
    // one, whose Join button is checked below.
    Game::MatchMakerCache().ReceiveMatches({unknown, known});
    Shown("Browser").Require<lobby_ui::MatchBrowserWindow>().RebindProperty("MatchBrowserItems");
    Step(kSettleFrames);
    EXPECT_TRUE(IsShown("Join"));
}

TEST(EventRewardLine, StepsAreClaimedInOrderAndPastTheLastTheFirstTargetShows) {
    using enum lobby_ui::EventRewardLine::EState;
    const std::array<RewardStep, 3> steps{{{40, {}}, {60, {}}, {80, {}}}};
    const auto states = [&](int score, int claimed) {
        const lobby_ui::EventRewardLine line{steps, score, claimed};
        return std::array{line.StateOf(0), line.StateOf(1), line.StateOf(2)};
    };
    // The score of 70 reaches 40 and 60 but not 80. With one step claimed the second waits for its
    // claim; with none claimed it is held back as LockedNext, though its target is reached, until
    // the first is taken.
    EXPECT_EQ(states(70, 1), (std::array{Claimed, WaitClaim, LockedNext}));
    EXPECT_EQ(states(70, 0), (std::array{WaitClaim, LockedNext, LockedNext}));
    EXPECT_EQ(states(30, 0), (std::array{LockedNext, Locked, Locked}));
    EXPECT_EQ((lobby_ui::EventRewardLine{steps, 50}.NextTarget()), 60);
    // Past the last target of 80 the line starts over and names the first, 40.
    EXPECT_EQ((lobby_ui::EventRewardLine{steps, 350}.NextTarget()), 40);

    const std::array<RewardStep, 4> four{{{40, {}}, {60, {}}, {80, {}}, {100, {}}}};
    // Four steps make cells of 0.25, and the base is (0.25 - 0.1) / 2 = 0.075. A score of 60 meets
    // the second target and gives 0.075 + 0.25 = 0.325; 20 is half way to the first and gives
    // 0.0375; 101 is past the last and gives 1.
    constexpr float kHidden = 0.1f, kCell = 0.25f, kBase = (kCell - kHidden) / 2;
    EXPECT_FLOAT_EQ((lobby_ui::EventRewardLine{four, 60}.Progress(kHidden)), kBase + kCell);
    EXPECT_FLOAT_EQ((lobby_ui::EventRewardLine{four, 20}.Progress(kHidden)), kBase / 2);
    EXPECT_FLOAT_EQ((lobby_ui::EventRewardLine{four, 101}.Progress(kHidden)), 1);
    // A single step with a target of 0 leaves no distance to measure, and the result is NaN, so a
    // caller must be ready for a progress that is not a number.
    const std::array<RewardStep, 1> free{{{0, {}}}};
    EXPECT_TRUE(std::isnan(lobby_ui::EventRewardLine{free, 0}.Progress(kHidden)));
}

}  // namespace
}  // namespace boot
