/*
 * Plays the offline game as a player would: the tests click and type at controls found by their
 * scene paths, let time pass, and compare what is shown with the profile, the settings and the
 * design data. A test that needs a certain profile changes the local host's copy and syncs it into
 * the client's cache, from which the screens are filled; a few write to the cache itself. Restart
 * then tells what was saved from what was merely on screen. Waits matter, because a request or a
 * window's opening can hold the screen for about a second. Among these stand plain tests of
 * functions that need no running game.
 */
#include <algorithm>

#include "core/settings/game_settings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/graphics/image.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/audio/audio_manager.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/badges/notification_manager.h"
#include "lobby_ui/badges/notification_stores.h"
#include "lobby_ui/feedback/send_email_popup.h"
#include "lobby_ui/feedback/support_mail.h"
#include "lobby_ui/friends/friend_list_window.h"
#include "lobby_ui/identity/input_validators.h"
#include "lobby_ui/identity/statistics_block.h"
#include "lobby_ui/leaderboards/leaderboard_view_models.h"
#include "lobby_ui/leaderboards/leaderboards_window.h"
#include "lobby_ui/leaderboards/standing.h"
#include "lobby_ui/quests/contract_view_model.h"
#include "lobby_ui/quests/goals_window.h"
#include "lobby_ui/quests/quests_window.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "lobby_ui/settings/game_settings_window.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "scene/weapons/weapon_view.h"
#include "support/client_boot/offline_game.h"
#include "support/gamedata/design_data_test.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

class PlayerScreens : public boot::OfflineGame {
public:
    PlayerScreens() { BootToLobby(); }

    // Reads the client's cache, which lags behind the host until a sync.
    static const PlayerProfile& Profile() { return Game::ProfileCache(); }

    /// Until any request has let go of the screen.
    void Settle() { StepSeconds(1.5f); }

    // The change is made on the host's profile and reaches Profile() through the sync, so the
    // caller can read the new state as soon as this returns. Windows already open may still need a
    // Settle to show it.
    void ArrangeProfile(const std::function<void(PlayerProfile&)>& change) {
        change(lobby_service::Game::LocalHostProfile());
        Await(Game::ProfileApi().SyncProfile());
    }

    // For buttons that send a request or change the window. Tests that must look at the state
    // straight after the press use Click instead.
    void Enter(std::string_view button) {
        Click(button);
        Settle();
    }

    // Windows may lie several deep, so Escape is pressed until the hub shows, four times at most:
    // a window that ignores the key then fails the test and does not hang it. On the hub itself
    // nothing is pressed.
    void GoBackToHub() {
        for (int press = 0; press < 4 && !IsShown("Hub"); ++press) {
            PressKey(Key::Escape);
            Settle();
        }
        ASSERT_TRUE(IsShown("Hub"));
    }
};

TEST_F(PlayerScreens, EachOpensFromTheHubAndEscapeLeadsBack) {
    // Naming std::pair in the first entry fixes the element type for the bare braces after it.
    for (const auto& [link, window] : {std::pair{"Hub/Settings", "SettingsWindow"},
                                       {"Hub/Player", "ProfileWindow"},
                                       {"Hub/Goals", "GoalsWindow"},
                                       {"Hub/Leaderboards", "LeaderboardsWindow"},
                                       {"Hub/Friends", "FriendsWindow"}}) {
        Enter(link);
        EXPECT_TRUE(IsShown(window)) << window;
        GoBackToHub();
    }
}

TEST_F(PlayerScreens, EveryShownSettingTakesEffectAndSurvivesARestart) {
    const auto slideTo = [](std::string_view slider, float share) {
        const Rect track = RectTransform::Of(Shown(std::string(slider) + "/Track")).ScreenRect();
        Click(slider);  // scrolls it into view and lets the window settle
        ClickAt({track.x + track.width * share, track.y + track.height / 2});
    };
    // Taken from the game as it runs before the restart; the checks after Restart fetch the
    // settings again, so that they read what was loaded.
    GameSettings& settings = *Game::Settings();
    Enter("Hub/Settings");
    slideTo("MusicSlider", 0.25f);
    slideTo("SfxSlider", 0.75f);
    slideTo("FistPersonSensSlider", 0.25f);
    slideTo("ThirdPersonSensSlider", 0.75f);
    EXPECT_NEAR(AudioManager::Ref()->MusicVolume(), settings.MusicVolume, 0.001f)
        << "the lobby's music follows at once";
    Enter("EditScope");
    EXPECT_TRUE(IsShown("EditScopeWindow"));
    // One Escape must close the editor and lead back to the settings window, because the next
    // clicks look for controls in it.
    PressKey(Key::Escape);
    Settle();
    Enter("EditHud");
    EXPECT_TRUE(IsShown("EditHudWindow"));
    PressKey(Key::Escape);
    Settle();

    Click("GraphicsTab");
    Click("Quality/Low");
    slideTo("Msaa", 1);
    // Pairs the name of each control with the setting it flips, so that one table serves both the
    // clicks here and the checks after the restart.
    const std::array toggles{std::pair{"ShowFps", &GameSettings::ShowFps},
                             std::pair{"ShowLatency", &GameSettings::ShowLatency},
                             std::pair{"EnableBlood", &GameSettings::EnableBlood},
                             std::pair{"StickyMarks", &GameSettings::StickyMarks},
                             std::pair{"OnlySelfTracers", &GameSettings::OnlySelfTracers},
                             std::pair{"RealisticScopes", &GameSettings::RealisticScopes}};
    std::vector<bool> before;
    for (const auto& [name, setting] : toggles) {
        // The old value is noted because a click flips the setting; the test then need not know
        // the defaults.
        before.push_back((settings.*setting).Get());
        Click(name);
    }
    Click("AccountTab");
    Click("Privacy");
    EXPECT_TRUE(IsShown("PrivacyPopup"));

    Restart();
    EXPECT_NEAR(static_cast<float>(Game::Settings()->MusicVolume), 0.25f, 0.03f);
    EXPECT_NEAR(static_cast<float>(Game::Settings()->SfxVolume), 0.75f, 0.03f);
    EXPECT_NEAR(static_cast<float>(Game::Settings()->FistPersonSensivity), 0.25f, 0.03f);
    EXPECT_NEAR(static_cast<float>(Game::Settings()->ThirdPersonSensivity), 0.75f, 0.03f);
    EXPECT_NEAR(AudioManager::Ref()->MusicVolume(), 0.25f, 0.03f);
    EXPECT_EQ(Game::Settings()->RenderQuality.Get(), ERenderQuality::Low);
    // The slider was pushed to the far end of its track, which stands for 8 samples.
    EXPECT_EQ(Game::Settings()->Msaa.Get(), 8);
    for (size_t i = 0; i < toggles.size(); ++i) {
        EXPECT_NE((Game::Settings()->*toggles[i].second).Get(), before[i]) << toggles[i].first;
    }
}

/// A share's step buttons keep it within 0 and 1, and its percent label follows each step.
TEST_F(PlayerScreens, AShareSteppedByItsButtonsStaysInRangeAndItsPercentFollows) {
    Enter("Hub/Settings");
    auto& window = Shown("SettingsWindow").Require<GameSettingsWindow>();
    // Calls the command by its name through the type's metadata, with the percent boxed as a
    // 64-bit integer, and so does not depend on the layout of the buttons. If the window has no
    // such command, at(0) throws and the test fails.
    const auto step = [&](int percent) {
        const MetaValue meta = ValueOf(window);
        const std::array<std::any, 1> arguments{int64_t{percent}};
        meta.Type->FindMethods(meta.Address, "ChangeMusicValue", EMethodRole::Command).at(0)(arguments);
        Step();
    };
    // Half a percent, so that one step down would reach -0.005 and has to be held at 0.
    Game::Settings()->MusicVolume.Set(0.005f);
    step(-1);
    EXPECT_EQ(static_cast<float>(Game::Settings()->MusicVolume), 0) << "not a negative volume";
    // From 0, 30 percent more gives 0.3. The later step of 200 would reach 2.3 and is held at 1,
    // with 100 on the label.
    step(30);
    EXPECT_NEAR(static_cast<float>(Game::Settings()->MusicVolume), 0.3f, 1e-6f);
    EXPECT_THAT(TextOf(*Shown("MusicSlider").Parent()), testing::HasSubstr("30"));
    step(200);
    EXPECT_EQ(static_cast<float>(Game::Settings()->MusicVolume), 1);
    EXPECT_THAT(TextOf(*Shown("MusicSlider").Parent()), testing::HasSubstr("100"));
}

TEST_F(PlayerScreens, RenamingKeepsOnlyAllowedCharactersAndPicturesApply) {
    const std::string before = Profile().NickName();
    Enter("Hub/Player");
    Click("Rename");
    Click("NickName");
    // The accented letter, the question mark and the space are dropped and X1 remains. The field
    // opens with the current name in it, so X1 is added to its end.
    TypeText("é? X1");
    Enter("ConfirmName");
    EXPECT_EQ(Profile().NickName(), before + "X1");
    EXPECT_EQ(TextOf("PlayerName"), before + "X1");

    Click("PictureTab");
    // Children count from 0, so this is the fourth picture, and its position is the index that the
    // profile keeps.
    Click(Shown("Pictures/Content").Child(3));
    Enter("UsePicture");
    EXPECT_EQ(Profile().Info().ProfileIconIndex, 3);

    Restart();
    EXPECT_EQ(Profile().NickName(), before + "X1");
    EXPECT_EQ(Profile().Info().ProfileIconIndex, 3);
    Enter("Hub/Player");
    EXPECT_EQ(TextOf("PlayerName"), before + "X1");
}

TEST_F(PlayerScreens, ARifleInReachIsMarkedUntilItsCardHasBeenSeenAndStaysSeen) {
    const auto news = [] { return UINotificationManager::Current()->GetCountNewByType(UINotificationType::Arsenal); };
    const int before = news();
    ArrangeProfile([](PlayerProfile& profile) {
        // The experience of level 12 brings rifles into reach that were not there before, and
        // these are what the count rises by.
        profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(12));
        profile.ResourcesMut().SoftMoneyMut(0);  // so that only what is new is marked, not what is affordable
    });
    const int marked = news();
    // Without new rifles the walk through the cards would prove nothing, so the test stops here.
    ASSERT_GT(marked, before);
    Settle();
    EXPECT_EQ(TextOf("Hub/Arsenal/News"), std::to_string(marked));

    Enter("Hub/Arsenal");
    // A word on the card, where a bare red dot beside a price read as a rifle that could be bought.
    ASSERT_TRUE(IsShown("Rifles/News/Tag"));
    EXPECT_EQ(TextOf("Rifles/News/Tag"), "New");
    for (int card = 0; card < 8; ++card) Enter("Rifles/Next");  // each card in view for over a second
    GoBackToHub();
    EXPECT_EQ(news(), 0) << "every new card has been in view";
    // At zero the badge is hidden as a whole and does not stay on with a 0.
    EXPECT_FALSE(IsShown("Hub/Arsenal/News/Badge"));

    Restart();
    EXPECT_EQ(news(), 0) << "what was seen stays seen";
}

TEST_F(PlayerScreens, ABadgeKeyOfTheWrongKindIsNamedInTheErrorAndTheCountingTypesTakeNoKey) {
    using enum UINotificationType;
    UINotificationManager& badges = *UINotificationManager::Current();
    // Two keys of different kinds. Each type below is given the one it does not take: the first
    // three a slot number, the rest an entity type.
    const Boxed rifle = EntityType(), slot = uint8_t{0};
    // The third column is the name the error uses, and it need not match the type's own:
    // CubaQuests is reported as "DailyQuests key" and Perks as "PerksAgent key".
    for (const auto& [type, key, store] : {std::tuple{Weapons, slot, "Weapons key"},
                                           {Equipment, slot, "Equipment key"},
                                           {Perks, slot, "PerksAgent key"},
                                           {Quests, rifle, "Quests key"},
                                           {CubaQuests, rifle, "DailyQuests key"},
                                           {AirportQuests, rifle, "SpecialQuests key"},
                                           {NewBattleVariant, rifle, "NewBattleVariant key"},
                                           {Loot, rifle, "Loot key"}}) {
        EXPECT_FALSE(badges.IsHaveNewNotificationByKey(type, key, "Unlock"));
        // A wrong key is answered with false and one error. This error names no store, unlike the
        // one for marking, which has to match the third column.
        EXPECT_EQ(Errors.Take("[UINotificationManager] - IsHaveNotification: Wrong key"), 1) << store;
        badges.MarkAsOutdatedNotificationByKey(type, key, "Unlock");
        EXPECT_EQ(Errors.Take(std::string("[UINotificationManager] - MarkAsOutdatedNotificationByKey: Wrong ") + store),
                  1);
    }
    for (const UINotificationType type : {None, Arsenal, Armor}) {
        EXPECT_FALSE(badges.IsHaveNewNotificationByKey(type, rifle, "Unlock"));
        badges.MarkAsOutdatedNotificationByKey(type, rifle, "Unlock");
    }
    // Taken lines leave the log, so this also shows that the first loop raised no errors beyond
    // those it counted.
    EXPECT_TRUE(Errors.Lines().empty()) << "a type that only counts takes no key, and says nothing of one";
}

TEST_F(PlayerScreens, AFinishedContractRaisesABadgeUntilItIsClaimed) {
    ArrangeProfile([](PlayerProfile& profile) {
        QuestData& contract = profile.QuestsMut()[EQuestGroup::Cuba].Items[0];
        // Bringing the score up to the target finishes the contract without playing a match.
        contract.SetScoreByCondition(contract.Condition(), contract.TargetScore());
    });
    EXPECT_EQ(UINotificationManager::Current()->GetCountNewByType(UINotificationType::Quests), 1);
    MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Hotel);
    Settle();
    const auto& card = *Shown("ContractsWindow").GetInChildren<ContractViewModel>();
    // The expected pack is looked up in the design data, so the check holds when the rewards are
    // rebalanced.
    EXPECT_EQ(card.Owner().GetInChildren<RewardViewModel>()->Entry().Pack(),
              Game::Info().Quests().GetRewardByComplexity(EQuestComplexity::Easy).Pack())
        << "the card's reward view shows the reward of its complexity";
    Enter("ClaimContract");
    // The claim puts the contract on cooldown, and a contract on cooldown counts for no badge.
    EXPECT_TRUE(Profile().Quests()[EQuestGroup::Cuba].Items[0].IsOnCooldown());
    EXPECT_EQ(UINotificationManager::Current()->GetCountNewByType(UINotificationType::Quests), 0);
}

TEST_F(PlayerScreens, ContractsReachedFromAGoalBeforeTheyOpenOfferTheirReplacement) {
    // The test has a meaning only while the player's level is below the one that opens contracts
    // from the main window.
    ASSERT_LT(Profile().Stats().Level(), Game::Info().UILevelLocks().MainWindow_Contracts);
    Enter("Hub/Goals");
    Object* go = nullptr;
    Shown("GoalsWindow")
        .Visit(
            [&](Object& goal) {
                // The rows all bear the name "Goal", so the one for contracts is told by the task
                // type in its data store.
                if (goal.Name() == "Goal" &&
                    static_cast<EDailyGoal>(goal.Require<BindableDataStore>().GetInt("Type")) == EDailyGoal::Contract)
                    go = goal.FindDeep("GoToGoal");
            },
            false);
    ASSERT_TRUE(go);
    Click(*go);
    Settle();
    ASSERT_TRUE(IsShown("ContractsWindow"));
    // The way through the goal leads to working contracts despite the level: the cards are there,
    // and so is the button that replaces them.
    EXPECT_TRUE(IsShown("ContractsWindow/Cards"));
    EXPECT_TRUE(IsShown("ContractsWindow/ResetContracts"));
}

/// Every goal in progress has a way on: a GO to its screen, or, for a mission, which has none, where to play it.
TEST_F(PlayerScreens, EveryGoalInProgressSaysWhereToPursueIt) {
    Enter("Hub/Goals");
    int rows = 0;
    Shown("GoalsWindow")
        .Visit(
            [&](Object& goal) {
                if (goal.Name() != "Goal") return;
                ++rows;
                const auto task = static_cast<EDailyGoal>(goal.Require<BindableDataStore>().GetInt("Type"));
                const bool mission = task == EDailyGoal::CompletePveMission;
                // Exactly one of the two is active in a row: the button for a goal with a screen,
                // the note for a mission.
                EXPECT_EQ(goal.FindDeep("GoToGoal")->ActiveInHierarchy(), !mission) << TextOf(goal);
                EXPECT_EQ(goal.FindDeep("InMissions")->ActiveInHierarchy(), mission) << TextOf(goal);
                if (mission) EXPECT_THAT(TextOf(goal), testing::HasSubstr("MISSIONS"));
            },
            false);
    // Counting the rows keeps the checks above from passing on an empty list, where none of them
    // would run.
    EXPECT_EQ(rows, std::ssize(Game::Info().Quests().GoalList()));
}

TEST_F(PlayerScreens, AReachedGoalCountsAsDoneOnceClaimedAndSoDoesTheClaimedListReward) {
    const LockedTask goal = Game::Info().Quests().GoalList().front();
    ArrangeProfile([&](PlayerProfile& profile) {
        // Adds the full count of the goal's condition, so the goal is reached but not yet claimed;
        // the next line marks the reward for the whole list as already claimed.
        profile.QuestsMut().DailyGoalAdd(goal.Condition, goal.Count);
        profile.QuestsMut().GailyGoalsProgress[QuestsStore::kDailyRewardSlot] = QuestsStore::kClaimed;
    });
    Settle();
    Enter("Hub/Goals");
    // The 1 is the claimed list reward. The reached goal joins the count when it is claimed, which
    // makes 2, and the number left is the needed count less those 2.
    EXPECT_EQ(GoalsWindow::DailyTaskCompletedCount(), 1);
    Enter("ClaimGoal");
    EXPECT_EQ(GoalsWindow::DailyTaskCompletedCount(), 2);
    EXPECT_EQ(GoalsWindow::DailyTaskCountLeft(), Game::Info().Quests().GoalCountForListReward() - 2);
}

TEST_F(PlayerScreens, TheBeltThatALoadoutNamesRaisesNoBadgeAndTakesNoneFromTheRest) {
    const auto gear = NewOrUpgradeEquipmentNotifications().CollectNotificationsLogic();
    // Belt 0 is the one the loadout names. Belt 1 and chest 0 are still collected, which shows
    // that one item is left out and not the whole kind or the whole tier.
    EXPECT_FALSE(gear.contains(EntityType::GetArmorType(EWear::ArmorBelt, 0)));
    EXPECT_TRUE(gear.contains(EntityType::GetArmorType(EWear::ArmorBelt, 1)));
    EXPECT_TRUE(gear.contains(EntityType::GetArmorType(EWear::ArmorChest, 0)));
}

TEST_F(PlayerScreens, TheAccountTabOffersOnlyWhatThisDeploymentCanReach) {
    // Set before the tab is opened, so that the page finds the address when it decides which
    // buttons to show.
    Deployment::Set("COMMUNITY_DISCORD_URL", "https://discord.example/brasswhistle");
    Enter("Hub/Settings");
    Click("AccountTab");
    // What cannot work here stays visible but disabled, while the pages without an address below
    // are hidden altogether.
    EXPECT_FALSE(Shown("LinkAccount").Require<Selectable>().Interactable()) << "no social sign-in on this desktop";
    EXPECT_FALSE(Shown("Support").Require<Selectable>().Interactable()) << "no support mail account is set";
    EXPECT_TRUE(IsShown("Discord"));
    for (const char* page : {"Facebook", "Vkontakte", "Youtube", "Twitter", "Instagram"})
        EXPECT_FALSE(IsShown(page)) << page << " has no address, and its button would open nothing";
    // Deployment values are not tied to this test's game, so the address is cleared for the tests
    // that come after.
    Deployment::Set("COMMUNITY_DISCORD_URL", "");
}

TEST_F(PlayerScreens, ThePlayerWithoutANameNamesThemselfBeforeTurningTheHero) {
    Enter("Hub/Settings");
    // Written to the cache while the settings window covers the hub; on its return the hub finds a
    // player without a name and has to ask for one.
    lobby_service::Game::Internal::GetProfileCacheRef().InfoMut().Name.clear();  // as a profile of a first start
    GoBackToHub();
    ASSERT_TRUE(IsShown("RenamePopup"));
    // Turning the hero is held back while the popup waits for a name, and comes back once the name
    // is confirmed.
    EXPECT_FALSE(IsShown("Hub/LookAround"));
    Click("NickName");
    TypeText("Marksman");
    Enter("ConfirmName");
    EXPECT_EQ(Profile().NickName(), "Marksman");
    EXPECT_FALSE(IsShown("RenamePopup"));
    EXPECT_TRUE(IsShown("Hub/LookAround"));
}

/// The arrows step through the periods, and between them stands the name of the period's board.
TEST_F(PlayerScreens, ABoardShowsItsLeaguesAndItsScores) {
    Enter("Hub/Leaderboards");
    const LeaderboardsWindow& window = *Scenes::FindAll<LeaderboardsWindow>().at(0);
    const std::string first = TextOf("Period/Value");
    // The label is compared with the window's own name for the board, so the test does not depend
    // on which board comes first.
    EXPECT_EQ(first, window.LeaderboardName());
    Enter("Period/Next");
    EXPECT_NE(TextOf("Period/Value"), first);
    EXPECT_EQ(TextOf("Period/Value"), window.LeaderboardName());
    Enter("Period/Previous");
    EXPECT_EQ(TextOf("Period/Value"), first);
    EXPECT_TRUE(IsShown("League"));
    Enter("ShowScores");
    EXPECT_TRUE(IsShown("Scores/Content/Score"));
}

TEST_F(PlayerScreens, AFinishedBoardOffersItsRewardMarksTheLeagueItWasEarnedInAndKeepsToItsLeagues) {
    constexpr uint8_t kFinishedIn = 1;
    ArrangeProfile([](PlayerProfile& profile) {
        // Every board of every record is marked as finished in the same league, so it does not
        // matter which one the window opens on.
        for (const LeaderboardInfo* record : Game::Info().Matches().TypesOf<LeaderboardInfo>()) {
            for (const LeaderboardReward* board : record->GetAllAffectedBoards())
                profile.MatchesMut().SetLeaderboardReady(board->Id, kFinishedIn);
        }
    });
    Enter("Hub/Leaderboards");
    EXPECT_TRUE(IsShown("ClaimPopup"));
    std::vector<int> marked;
    for (const LeaderboardScoreGroupViewModel* league : Scenes::FindAll<LeaderboardScoreGroupViewModel>()) {
        if (league->IsReached()) marked.push_back(league->Owner().SiblingIndex());
    }
    // Comparing the whole list proves two things: a single league is marked, and it is the one at
    // index 1, counted from 0 among its siblings.
    EXPECT_EQ(marked, std::vector<int>{kFinishedIn});

    LeaderboardsWindow& window = *Scenes::FindAll<LeaderboardsWindow>().at(0);
    // Asks for the scores view as its button would. The state must stay at the rewards.
    Await(window.SwitchMode());
    EXPECT_EQ(window.WindowState(), LeaderboardsWindow::EState::Rewards) << "the reward waits to be claimed first";
}

TEST_F(PlayerScreens, AFriendRequestOfflineSaysThatThereIsNoConnection) {
    Enter("Hub/Friends");
    Click("AddFriend");
    Click("FriendId");
    TypeText(Profile().PublicId());
    Enter("AddFriendPopup/Right");
    EXPECT_TRUE(IsShown("NoServer"));
}

/// The friend list has a row for each entry of the store, with the buttons of its state; opened for a room, every row
/// only invites; an empty store empties it.
TEST_F(PlayerScreens, TheFriendListShowsEachEntryAndForARoomOnlyInvitations) {
    using enum FriendsStore::EFriendStatus;
    // A reference into the client's cache. The entries are written there directly, and no sync
    // follows that would replace them with the host's list.
    auto& friends = lobby_service::Game::Internal::GetProfileCacheRef().FriendsMut().List;
    friends = {{"AAAA_AAAA", "Ann", PendingRequest}, {"BBBB_BBBB", "Bob", Friend}};
    const auto rows = [] {
        std::vector<std::string> shown;
        Shown("FriendsWindow/List/Viewport/Content").Visit([&](Object& row) {
            // Rows that are inactive are passed over, so that a template or a spare row is not
            // counted as a friend.
            if (row.Name() != "Friend" || !row.ActiveInHierarchy()) return;
            for (const char* button : {"Accept", "Remove", "Invite"}) {
                if (Object* found = row.FindDeep(button); found && found->ActiveInHierarchy()) shown.push_back(button);
            }
        });
        return shown;
    };

    Enter("Hub/Friends");
    // The buttons come in the order of the store: Accept for Ann's pending request and Remove for
    // Bob, who is a friend already. Opened for a room, both rows offer Invite instead.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Accept", "Remove"}));
    MetaGameView::Current().FriendListWindow().Open(std::string("ROOM1"));
    Settle();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Invite", "Invite"}));
    friends.clear();
    // Clearing the list directly gives the window no notice, so it is told to read its data again.
    Shown("FriendsWindow").Require<FriendListWindow>().MakeBindReadyAndRebindAll();
    EXPECT_TRUE(rows().empty());
}

TEST_F(PlayerScreens, TheDailyRewardGreetsThePlayerOnceItIsDue) {
    EXPECT_FALSE(IsShown("DailyRewardsPopup"));
    ArrangeProfile(
        [](PlayerProfile& profile) { profile.LootMut().SetLastGetDailyRewardTime(DateTime::UtcNow().AddDays(-2)); });
    // Read as the lobby starts, so it has to be set before Restart. The reward itself is due
    // because the last one was taken two days ago.
    ShowsStartPopups = true;
    Restart();
    Settle();
    // A day that lends a rifle names it and shows its picture, as the lent rifle of the player's tier, and opens
    // that loan as a reward card does.
    std::vector<Object*> days;
    Shown("DailyRewardsPopup")
        .Visit(
            [&](Object& day) {
                if (day.Name() == "Day") days.push_back(&day);
            },
            false);
    const auto& daily = Game::Info().Loot().DailyRewardLoot;
    // The first entry of the daily list that lends a weapon. Its place in the list is also the
    // number of its day, so if it were the third entry, the third card would be the one to look
    // at.
    const auto lend = std::ranges::find(daily, EReward::TempWeapon, &LootItem::Reward);
    ASSERT_NE(lend, daily.end());
    ASSERT_EQ(days.size(), 7u);
    Object& loanDay = *days[static_cast<size_t>(lend - daily.begin())];
    // Which rifle is lent depends on the player's tier, so it is worked out here from the same
    // entry and the same tier.
    const EntityType rifle = lend->ExtractTempWeapon(Profile().Stats().Tier()).Type();
    Object* name = loanDay.FindDeep("Loan");
    Object* picture = loanDay.FindDeep("Rifle");
    ASSERT_TRUE(name && picture);
    EXPECT_THAT(TextOf(*name), testing::HasSubstr(net::Game::LocalizerFunc(rifle.LocalizeNameKey())));
    EXPECT_EQ(picture->Require<Image>().GetSprite(), UIInfo::Current().GetWeaponIcon(rifle, TypeWeaponIcon::Renderer));
    Click(loanDay);
    Settle();
    ASSERT_TRUE(IsShown("TempWeaponWindow"));
    EXPECT_THAT(TextOf("TempWeaponWindow"), testing::HasSubstr(net::Game::LocalizerFunc(rifle.LocalizeNameKey())));
    PressKey(Key::Escape);
    Settle();
    ASSERT_TRUE(IsShown("DailyRewardsPopup")) << "the day's reward is still to be claimed";
    Enter("TakeDailyReward");
    EXPECT_EQ(Profile().Loot().DailyRewardIndex, 1);
    // A copy, so that the amounts after the next restart can be compared with it.
    const ResourcesStore paid = Profile().Resources();

    ShowsStartPopups = false;
    Restart();
    // A restart must not pay the same day twice: neither the index of the day nor the resources
    // move.
    EXPECT_EQ(Profile().Loot().DailyRewardIndex, 1);
    EXPECT_EQ(Profile().Resources(), paid);
}

TEST_F(PlayerScreens, ALoanOnAnEventsLineShowsItsRifleAndOpensItsLoanUntilTheStepWaitsToBeClaimed) {
    // The event's first step lends what the daily reward lends.
    constexpr EntityType kEvent{0xC200};
    const MatchGroupInfo& group = kEvent.RequiredInfo<MatchGroupInfo>();
    const auto& daily = Game::Info().Loot().DailyRewardLoot;
    const auto lend = std::ranges::find(daily, EReward::TempWeapon, &LootItem::Reward);
    ASSERT_NE(lend, daily.end());
    ASSERT_TRUE(group.Rewards().Line);
    // The next line casts away const and writes into the design data that the running game shares,
    // so the change is announced first.
    gamedata::MarkShippedDesignDataChanged();
    const_cast<RewardStep&>(group.Rewards().Line->Items().front()).Reward = *lend;
    const EntityType rifle = lend->ExtractTempWeapon(Profile().Stats().Tier()).Type();
    // Searched for anew at each use, because the window is opened twice and its steps may have
    // been built again.
    const auto firstStepsReward = [] { return Shown("EventWindow/Event/Line/Steps/Step").FindDeep("Reward"); };

    MetaGameView::Current().PvpEventWindow().Open(std::pair(kEvent, UnixDateTimeUtc()));
    Settle();
    ASSERT_TRUE(firstStepsReward());
    Object* picture = nullptr;
    firstStepsReward()->Visit(
        [&](Object& shown) {
            // Takes the first picture that is active in the scene, since the reward may hold
            // hidden ones of the same name.
            if (!picture && shown.Name() == "Rifle" && shown.ActiveInHierarchy()) picture = &shown;
        },
        false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Require<Image>().GetSprite(), UIInfo::Current().GetWeaponIcon(rifle, TypeWeaponIcon::Renderer));
    // The step is not reached yet, so the click opens the loan's window. After the matches below,
    // the same click claims the reward.
    Click(*firstStepsReward());
    Settle();
    ASSERT_TRUE(IsShown("TempWeaponWindow"));
    EXPECT_THAT(TextOf("TempWeaponWindow"), testing::HasSubstr(net::Game::LocalizerFunc(rifle.LocalizeNameKey())));
    GoBackToHub();

    // Once the step is reached, a click on its reward claims it.
    ArrangeProfile([&](PlayerProfile& profile) {
        const EntityType match = group.GetMatches().front()->Type();
        MatchData played = profile.Matches()[match];
        // Adds one finished goal for each point that the first step needs: a target of 3 would
        // give calls with 0, 1 and 2. The record is a copy, and has to be set back into the
        // profile to count.
        for (int goal = 0; goal < group.Rewards().Line->Items().front().TargetScore; ++goal)
            played.IncreaseDoneCount(static_cast<uint8_t>(goal));
        profile.MatchesMut().Set(match, played);
    });
    MetaGameView::Current().PvpEventWindow().Open(std::pair(kEvent, UnixDateTimeUtc()));
    Settle();
    Click(*firstStepsReward());
    Settle();
    // The games were entered under a match of the group, but the claim is counted under the event
    // itself.
    EXPECT_EQ(Profile().Matches()[kEvent].GetLineRewardClaimedCount(), 1);
}

// The claim sounds as a button press and the loot it brings, and the popup adds no sound of its own.
TEST_F(PlayerScreens, TheDailyRewardClosesOnTheClaimOrOnItsCross) {
    for (const auto& [button, sound] : {std::pair{"TakeDailyReward", "click"}, {"DailyRewardsPopup/Close", "back"}}) {
        // The reward is made due again for the second button, because the first pass has claimed
        // it.
        ArrangeProfile([](PlayerProfile& profile) {
            profile.LootMut().SetLastGetDailyRewardTime(DateTime::UtcNow().AddDays(-2));
        });
        ShowsStartPopups = true;
        Restart();
        Settle();
        std::vector<std::string> heard;
        // Declared after the list that its callback fills, and so destroyed before it.
        Trackable ear;
        // Connected after the restart has settled, so that the sounds of the start are not among
        // those heard.
        Voice::Started().Connect(
            &ear, [&](const std::shared_ptr<const Voice>& voice) { heard.push_back(voice->Clip->Name); });
        Enter(button);
        EXPECT_FALSE(IsShown("DailyRewardsPopup")) << button;
        EXPECT_THAT(heard, testing::Contains(sound)) << button;
        EXPECT_THAT(heard, testing::Not(testing::Contains("reward"))) << button;
    }
}

TEST_F(PlayerScreens, TheDailyRewardWaitsBehindAWindowThatOpensOverTheHub) {
    ArrangeProfile(
        [](PlayerProfile& profile) { profile.LootMut().SetLastGetDailyRewardTime(DateTime::UtcNow().AddDays(-2)); });
    ShowsStartPopups = true;
    Restart();
    Settle();
    ASSERT_TRUE(IsShown("DailyRewardsPopup"));
    // The popup gives way to the window but is not closed: once Back has led to the hub it
    // returns, and its reward can still be claimed.
    MetaGameView::Current().LootWindow().Open();
    Settle();
    EXPECT_TRUE(IsShown("LootWindow"));
    EXPECT_FALSE(IsShown("DailyRewardsPopup"));
    MetaGameView::Current().Back();
    Settle();
    ASSERT_TRUE(IsShown("DailyRewardsPopup"));
    Enter("TakeDailyReward");
    EXPECT_EQ(Profile().Loot().DailyRewardIndex, 1);
}

TEST_F(PlayerScreens, TheStartPopupsComeInTurnTheRewardTheEventAndTheOffer) {
    constexpr EntityType kStarterKit{0xB750};
    constexpr int kLevel = 5;
    ArrangeProfile([&](PlayerProfile& profile) {
        profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(kLevel));
        // One win more than the onboarding group has matches, so that the player counts as past
        // it.
        profile.StatsMut().Wins += Game::Info().Matches().OnBoardingGroup().MatchesCount() + 1;
        profile.LootMut().SetLastGetDailyRewardTime(DateTime::UtcNow().AddDays(-2));
        profile.LootMut().AddLootBox(profile, kStarterKit);
    });
    // Marks no event as seen yet; otherwise its popup could be left out of the sequence.
    Prefs::SetInt("LOBBY_EVENT_SEEN", 0);
    ShowsStartPopups = true;
    Restart();

    // Gives the popup up to 10 s and returns as soon as it shows, so the checks that follow see
    // the moment of its coming, before the next one could push in.
    const auto comes = [this](std::string_view popup) { return StepUntil([&] { return IsShown(popup); }, 10); };
    ASSERT_TRUE(comes("DailyRewardsPopup"));
    EXPECT_FALSE(IsShown("EventPopup"));
    EXPECT_FALSE(IsShown("SpecialOfferPopup"));
    Settle();  // the lobby's blackout
    Enter("TakeDailyReward");
    // The condition waits for the popup first and Escape follows only if it has not come, at most
    // three times, to close what the claim has put on show.
    for (int press = 0; press < 3 && !comes("EventPopup"); ++press) PressKey(Key::Escape);  // the reward on show
    ASSERT_TRUE(IsShown("EventPopup"));
    EXPECT_FALSE(IsShown("SpecialOfferPopup"));
    Enter("EventPopup/Left");
    EXPECT_TRUE(comes("SpecialOfferPopup"));
    EXPECT_TRUE(IsShown("SpecialOfferPopup/Offer/Product/Buy"));
    EXPECT_TRUE(IsShown("SpecialOfferPopup/Greeting")) << "it says why it comes at each start";

    // Shown again, it can be closed only after a moment, so that the offer is seen first.
    auto& popup = Shown("SpecialOfferPopup").Require<SpecialOfferPopup>();
    // Closed and opened again to catch the first frame, where the offer can already be bought but
    // the cross is still missing.
    popup.Close();
    Step();
    popup.Open(kStarterKit.RequiredInfo<ShopLootBoxInfo>());
    Step();
    EXPECT_TRUE(IsShown("SpecialOfferPopup/Offer/Product/Buy"));
    EXPECT_FALSE(IsShown("SpecialOfferPopup/Close"));
    StepSeconds(2);
    EXPECT_TRUE(IsShown("SpecialOfferPopup/Close"));

    // Its picture opens the box's contents, a window that would lie behind the popup: the popup gives way to it.
    Click("SpecialOfferPopup/Offer/Product/Info");
    Settle();
    EXPECT_TRUE(IsShown("LootInfoWindow"));
    EXPECT_FALSE(IsShown("SpecialOfferPopup"));
}

TEST_F(PlayerScreens, TheHubAndTheGlobalMapListARunningOfferWithItsClockUntilItsTimeIsOver) {
    constexpr EntityType kStarterKit{0xB750};
    ArrangeProfile([&](PlayerProfile& profile) {
        profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(5));
        profile.LootMut().AddLootBox(profile, kStarterKit);
    });
    const auto slot = Profile().Loot().TryFindSpecialOfferBoxIndex(kStarterKit);
    ASSERT_TRUE(slot);
    // Noted while the offer runs, so that the clock can be moved by just this much.
    const TimeSpan left = Profile().Loot().GetSpecialOfferBox(*slot).LeftTime();
    Enter("Hub/Settings");  // the hub lists the offers as it shows
    GoBackToHub();
    EXPECT_THAT(TextOf("Hub/SpecialOffers"), testing::HasSubstr("Ends in "));
    MetaGameView::Current().GlobalMapWindow().Open();
    Settle();
    EXPECT_THAT(TextOf("GlobalMap/Offers"), testing::HasSubstr("Ends in "));

    // Sets the clock past the end and spares the test from stepping through the whole time. The
    // cast drops the part of a second and the 1 makes up for it: 3599.6 s left give 3599 + 1 =
    // 3600.
    Time::UseSteppedClock(Time::UtcSeconds() + static_cast<int64_t>(left.TotalSeconds()) + 1);
    Settle();
    EXPECT_THAT(TextOf("GlobalMap/Offers"), testing::Not(testing::HasSubstr("Ends in "))) << "its time is over";
    GoBackToHub();
    // With no offer running, the hub takes the whole list away.
    EXPECT_FALSE(IsShown("Hub/SpecialOffers"));
}

TEST_F(PlayerScreens, ThePlayersOwnScoreRowFloatsOverItsRowAsTheTableScrolls) {
    Enter("Hub/Leaderboards");
    Enter("ShowScores");
    Object& mine = Shown("MyRecord");
    EXPECT_THAT(TextOf(mine), testing::HasSubstr(Profile().NickName()));
    const ScoreItem me = mine.Require<BindableDataStore>().MainObject.As<ScoreResult>().Me;
    // Searches the scene on each call, so a check after the scroll does not rely on the row found
    // before it. It throws when there is none, which spares the callers a null check.
    const auto ownRow = [me] {  // the one with the player's score and time
        for (BindableDataStore* row : Scenes::FindAll<BindableDataStore>()) {
            // The floating row carries the same score, so it is left out; otherwise it could be
            // compared with itself.
            if (row->Owner().Name() != "Score" || &row->Owner() == &Shown("MyRecord")) continue;
            const ScoreItem score = row->MainObject.As<ScoreItem>();
            if (score.Score == me.Score && score.Time == me.Time) return &row->Owner();
        }
        throw std::logic_error("no own row");
    };
    Step();
    EXPECT_NEAR(mine.Position().y, ownRow()->Position().y, 0.5f);
    const float before = ownRow()->Position().y;
    MoveMouseTo(MiddleOf(Shown("Scores/List")));
    TurnWheel(3);
    StepSeconds(2);  // till the glide ends: the row follows a frame behind
    // Proves that the table has moved. On a list that stood still the next check would say nothing
    // about following.
    EXPECT_NE(ownRow()->Position().y, before);
    EXPECT_NEAR(mine.Position().y, ownRow()->Position().y, 0.5f) << "it follows the row";
}

/// The window re-reads the pack when the reset's status comes back: a finished contract of the old pack is gone.
TEST_F(PlayerScreens, ReplacingTheContractsAsksFirstAndCostsItsPrice) {
    ArrangeProfile([](PlayerProfile& profile) {
        // Exactly the experience of the level that opens contracts from the main window.
        profile.StatsMut().SetXp(Game::Info().Levels().GetExperience(Game::Info().UILevelLocks().MainWindow_Contracts));
        QuestData& contract = profile.QuestsMut()[EQuestGroup::Cuba].Items[0];
        contract.SetScoreByCondition(contract.Condition(), contract.TargetScore());
    });
    // A copy of the pack, to be compared with the one that replaces it.
    const auto before = Profile().Quests()[EQuestGroup::Cuba].Items;
    const uint32_t gold = Profile().Resources().HardMoney();
    EXPECT_LE(Profile().Quests().TimeLeftToResetQuests(), TimeSpan::FromDays(7).TotalSeconds());
    MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Cuba);
    Settle();
    // The press must only ask: the gold is still the same and the finished contract can still be
    // claimed. Payment waits for the popup's button.
    Click("ResetContracts");
    EXPECT_EQ(Profile().Resources().HardMoney(), gold);
    ASSERT_TRUE(IsShown("ContractsWindow/ClaimContract"));
    Enter("ResetPopup/Right");
    EXPECT_EQ(Profile().Resources().HardMoney(), gold - Game::Info().Quests().ContractsResetPrice().Amount);
    EXPECT_FALSE(Profile().Quests()[EQuestGroup::Cuba].Items == before);
    Settle();
    EXPECT_FALSE(IsShown("ContractsWindow/ClaimContract"));
}

/// One step of the reward line for each of its points, set in by half a step's width so that each stands under its
/// point of the bar; a reached step is claimed from its own card.
TEST_F(PlayerScreens, TheContractsRewardLineHasAStepUnderEachPointAndAReachedOneIsClaimed) {
    const auto& line = Game::Info().Quests().RewardLine();
    ASSERT_GE(line.size(), 2U);
    // Exactly the first threshold, so the first step is reached and waits for its claim while the
    // second is the next one locked.
    ArrangeProfile([&](PlayerProfile& profile) { profile.QuestsMut()[EQuestGroup::Cuba].Score = line[0].QuestScore; });
    MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Cuba);
    Settle();
    Object& steps = Shown("ContractsWindow/RewardLine/Steps");
    std::vector<Object*> shown;
    for (Object* step : steps.Children()) {
        // Leaves out inactive children and those without data, which are not steps of the line.
        if (step->ActiveSelf() && step->Get<BindableDataStore>()) shown.push_back(step);
    }
    ASSERT_EQ(shown.size(), line.size());
    const float width = RectTransform::Of(steps).Width();
    // The bar is divided into one part more than there are steps, and half a part is set in on
    // each side. With 5 steps on a width of 900 a part is 900 / 6 = 150 and the inset 75; a
    // fraction is cut off.
    const float side = std::trunc(width / static_cast<float>(line.size() + 1) * 0.5f);
    // Steps without a width would make both paddings 0 and let the next two checks pass for
    // nothing.
    EXPECT_GT(side, 0);
    EXPECT_EQ(steps.Require<RowLayout>().Padding().Left, side);
    EXPECT_EQ(steps.Require<RowLayout>().Padding().Right, side);

    EXPECT_TRUE(shown[0]->Require<BindableDataStore>().GetBoolean("IsWaitClaim"));
    EXPECT_TRUE(shown[1]->Require<BindableDataStore>().GetBoolean("IsLockedNext"));
    Click(*shown[0]);
    Settle();
    EXPECT_TRUE(Profile().Quests()[EQuestGroup::Cuba].IsLineClaimed(0));
}

TEST_F(PlayerScreens, APromoCodeIsSentWholeAndItsAnswerLeavesThePopupToThePlayer) {
    Click("Hub/Promocode");
    Click("PromocodePopup/Code");
    TypeText("no such cod");
    // A letter typed in the frame of the click on Redeem is the code's all the same.
    Input::Feed({.Type = InputEvent::Kind::Text, .Text = "e"});
    ClickAt(MiddleOf(Shown("Redeem")));
    EXPECT_EQ(Shown("PromocodePopup/Code").Require<InputField>().GetText(), "no such code");
    // The answer has to be fully visible within a second.
    EXPECT_TRUE(StepUntil([] { return Shown("PromocodePopup/Status").Require<CanvasGroup>().Alpha() == 1; }, 1));
    // The answer is read behind a shade; then the popup is the player's again, to mend the code or close it.
    ClickAt(MiddleOf(Shown("PromocodePopup/Code")));
    // Typed while the shade still covers the popup, so the letter is lost and the code stays as it
    // was sent.
    TypeText("?");
    EXPECT_EQ(Shown("PromocodePopup/Code").Require<InputField>().GetText(), "no such code");
    // Long enough for the shade to go; the same click and typing now reach the field, and the code
    // can be mended where it was left.
    StepSeconds(1.6f);
    Click("PromocodePopup/Code");
    TypeText("!");
    EXPECT_EQ(Shown("PromocodePopup/Code").Require<InputField>().GetText(), "no such code!");
    Click("PromocodePopup/Close");
    EXPECT_FALSE(IsShown("PromocodePopup"));
}

/// The briefing offers no tab for the board; its board view, once chosen, lists the board's first five.
TEST_F(PlayerScreens, TheBriefingListsTheFirstFiveOfItsBoard) {
    MetaGameView::Current().StartMatch(kTeamMatch, false);
    Settle();
    EXPECT_FALSE(IsShown("BoardTab"));
    // No tab leads to the board, so its view is chosen by number on the window itself.
    Shown("Briefing").Require<BriefingWindow>().SelectRewardView(1);
    Settle();
    // TextOf joins the labels with a bar, so five rows of three labels split into 15 parts.
    EXPECT_EQ(Split(TextOf("Leaderboard/Rows"), '|').size(), 5u * 3);  // place, name and score
}

TEST_F(PlayerScreens, TheBriefingShowsTheRifleThatAMatchHandsOut) {
    // Note is the name of the label that has to be lit: one for a rifle already in the player's
    // hand, the other for one given for this match alone.
    const struct {
        EntityType Match;
        const char *Rifle, *Note;
        EntityType Type;
    } cases[] = {{kTeamMatch, "Wren", "InHand", EntityType(0x1101)},
                 {EntityType(0xC104), "Nightjar", "ForTheMatch", EntityType(0x1107)}};
    for (const auto& match : cases) {
        MetaGameView::Current().StartMatch(match.Match, false);
        Settle();
        EXPECT_EQ(TextOf("Briefing/Rifle/RifleName"), match.Rifle);
        EXPECT_TRUE(IsShown(std::string("Briefing/Rifle/") + match.Note)) << match.Rifle;
        StepSeconds(1);  // while the hero's new view is built
        // Looks for the weapon below the hero's model, so what is checked is the rifle the hero
        // holds and not just the name in the briefing.
        const auto* held = MetaGameView::Current().MainHero3DModel().Owner().GetInChildren<ShootEntityView>();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->EntityType(), match.Type) << "in the hero's hands";
        PressKey(Key::Escape);
        Settle();
    }
}

TEST_F(PlayerScreens, ThePauseMenuLeadsToSettingsThatApplyAtOnce) {
    EnterMatch(kTeamMatch);
    StepSeconds(10);
    PressKey(Key::Escape);
    Settle();
    EXPECT_FALSE(IsShown("PauseMenu/Cheats")) << "a player's menu has no cheats";
    // The button is hidden from players, so the header is asked directly. This shows which window
    // it leads to in a battle.
    Shown("PauseMenu").Require<WindowHeaderViewModel>().OpenCheats();
    Settle();
    EXPECT_TRUE(IsShown("CheatsWindow")) << "a battle menu's header opens the battle's own";
    PressKey(Key::Escape);
    Settle();
    Enter("PauseMenu/Settings");
    Click("GraphicsTab");
    Click("Quality/Ultra");
    // Copied by value at the highest quality. The test asks only that the lowest gives another
    // scale, and so does not depend on the figures themselves.
    const ERenderScale fine = Game::Settings()->RenderScale;
    Click("Quality/Low");
    EXPECT_NE(Game::Settings()->RenderScale.Get(), fine);
}

TEST_F(PlayerScreens, AContractsCooldownShowsTheHoursOfItsLastDayOnly) {
    QuestData cooling;
    cooling.SetIsOnCooldown(true);
    // 26 h 3 min 4 s are one day and 2 h 3 min, and the day is left out of the text. The expected
    // start ends at the first digit of the minutes, so a second that passes meanwhile does no
    // harm.
    cooling.SetCooldawnEndTime(DateTime::UtcNow() + TimeSpan::FromSeconds(26 * 3600 + 3 * 60 + 4));
    auto& card = Object::Create("Card").Add<ContractViewModel>();
    card.Setup(nullptr, cooling, EQuestGroup::Cuba, 0);
    EXPECT_THAT(card.TimeToReset(), testing::StartsWith("02:0")) << "26 hours left read as 2 of the last day";
}

TEST_F(PlayerScreens, AGameErrorIsShownWithItsCode) {
    Game::Error(GameErrorCode::Unknown);
    EXPECT_THAT(TextOf("ErrorPopup"), testing::HasSubstr("520"));
}

TEST(ContractLine, FillsStepByStepAndPointsBackToTheFirstThresholdOnceFull) {
    const std::vector<RewardLineItem> line{{100, {}}, {200, {}}, {300, {}}};
    // The three thresholds stand at 1/4, 2/4 and 3/4 of the bar. 150 is halfway between 100 and
    // 200, so the fill is halfway between 0.25 and 0.5: 0.375.
    EXPECT_FLOAT_EQ(ContractLineProgress(line, 150), 0.375f);
    EXPECT_EQ(GetNextRewardScore(line, 150), 200);
    EXPECT_FLOAT_EQ(ContractLineProgress(line, 350), 1);
    // At the last threshold nothing lies ahead, so the first one is given again, and the same
    // holds beyond it.
    EXPECT_EQ(GetNextRewardScore(line, 300), 100);
    EXPECT_EQ(GetNextRewardScore(line, 350), 100);
}

TEST(StatisticsFigures, ShowWholePercentagesOfAtLeastTwoDigits) {
    // A leading zero fills up single digits and fractions are not shown, so a third reads as 33%.
    // 100% takes the third digit it needs.
    EXPECT_EQ(StatisticsBlock::Percent(0), "00%");
    EXPECT_EQ(StatisticsBlock::Percent(0.07f), "07%");
    EXPECT_EQ(StatisticsBlock::Percent(1.0f / 3), "33%");
    EXPECT_EQ(StatisticsBlock::Percent(1), "100%");
}

TEST(BoardStanding, WithoutAPlaceOnlyScoreLeaguesAreReached) {
    LeaderboardReward board;
    // The first league asks for a place among the top 3. The second keeps its default type and
    // stands for a league reached by score.
    board.Rewards.resize(2);
    board.Rewards[0].Type = EScoreGroup::TopPlace;
    board.Rewards[0].Value = 3;
    Standing standing{&board, {}};
    standing.Result.TotalScores = 100;
    // With neither a score nor a place no league is reached, although others have 100 scores on
    // the board.
    EXPECT_EQ(standing.League(), nullptr);
    standing.Result.Me.Score = 10;
    EXPECT_EQ(standing.League(), &board.Rewards[1]);
    // Place 2 is within the top 3, so that league comes before the one by score. It is named after
    // its limit, 3, and not after the player's place.
    standing.Result.Me.Place = 2;
    EXPECT_EQ(standing.MyGroupName(), "Place 3");
}

/// The form's notes tell of the last try only: filled in but unsent, it no longer asks for the fields.
TEST_F(PlayerScreens, TheSupportFormTellsOfItsLastTryOnly) {
    Enter("Hub/Settings");
    SendEmailPopup& form = Shown("SettingsWindow").FindDeep("SupportMail")->FindDeep("Form")->Require<SendEmailPopup>();
    form.Open();
    Step();
    // Sent with empty fields, the form stops at the note that asks for them.
    Await(form.SendEmail());
    EXPECT_TRUE(IsShown("SupportMail/Form/Incomplete"));
    for (const char* field : {"Sender", "Subject", "Letter"})
        Shown(std::string("SupportMail/Form/") + field).Require<InputField>().SetText("a@b.example");
    // With the network gone, the filled-in form gets as far as sending and fails there. The device
    // is shared, so its state is put back right after the try.
    Device::Current().Reachability = ENetworkReachability::NotReachable;
    Await(form.SendEmail());
    Device::Current().Reachability = ENetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_FALSE(IsShown("SupportMail/Form/Incomplete"));
    EXPECT_TRUE(IsShown("SupportMail/Form/Failed"));
}

TEST(SupportLetter, TypedTextCannotAddHeaders) {
    // A line break in the sender's address is refused outright, because the text after it would
    // become a header of its own.
    EXPECT_THROW((SupportMail{"a@b.example\r\nBcc:c", "Hi", "Text"}.Compose("help@game.example")),
                 std::invalid_argument);
    // In the subject the two characters of the line break become two spaces, so the text behind
    // them stays within the Subject line.
    const std::string letter = SupportMail{"a@b.example", "Hi\r\nBcc: c", "Text"}.Compose("help@game.example");
    EXPECT_NE(letter.find("Subject: Hi  Bcc: c\r\n"), std::string::npos);
}

TEST(PublicIdInput, PutsInTheSeparatorAndStopsAtNineCharacters) {
    std::u32string text;
    int caret = 0;
    // One call for each key, with the text and the caret changed in place. The question mark is
    // refused, the separator goes in after ABCD, and K is refused because ABCD_EFGH already has
    // nine characters, the separator included.
    for (const char32_t typed : std::u32string_view(U"AB?CDEFGHK")) PublicIdValidator::Validate(text, caret, typed);
    EXPECT_TRUE(text == U"ABCD_EFGH");
}

}  // namespace
}  // namespace lobby_ui
