/*
 * Opens windows through debug previews and debug scenes in an offline client, then checks that
 * they appear and behave. Tests of the preview component boot to the lobby, add the component with
 * a window chosen and wait for a named part to show. The others register the client types and load
 * a debug scene themselves. Opening and animating takes many frames, so most checks step until a
 * condition holds or a time limit runs out.
 */
#include "tools/debug/window_preview.h"

#include "boot/client_boot.h"
#include "boot/register_types.h"
#include "core/items/item_storage.h"
#include "engine/canvas/controls/slider.h"
#include "engine/scene/scene.h"
#include "hud/game_menu/game_menu_window.h"
#include "hud/results/match_rewards_windows.h"
#include "lobby_ui/rewards/conditional_reward_view_model.h"
#include "support/client_boot/offline_game.h"
#include "ui/binding/data_store.h"

namespace tools {
namespace {

// The TEST_F tests below share this fixture without a parameter, so they must not call GetParam.
class Preview : public boot::OfflineGame, public testing::WithParamInterface<std::pair<EPreviewWindow, const char*>> {};

TEST_P(Preview, OpensItsWindowOnceTheHubIsFree) {
    BootToLobby();
    const auto [window, shown] = GetParam();
    // The window is chosen before any step is taken, so the component's first frame already finds
    // it.
    Object::Create("Preview").Add<WindowPreview>().Window = window;
    // The init-capture copies the name, because a structured binding cannot itself be captured
    // before C++20.
    ASSERT_TRUE(StepUntil([name = shown] { return IsShown(name); }, 10));
    StepSeconds(5);  // the windows' own animations
}

INSTANTIATE_TEST_SUITE_P(Windows, Preview,
                         testing::Values(std::pair(EPreviewWindow::MatchLoot, "MatchRewardsWindow/Title"),
                                         std::pair(EPreviewWindow::MatchGoals, "MatchRewardsVrellWindow/Figures"),
                                         std::pair(EPreviewWindow::TierArsenal, "TierWindow/Tiers")));

class PreviewScene : public boot::OfflineGame,
                     public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PreviewScene, OpensItsWindowFromAFreshSaveFolderWithoutALesson) {
    const auto [scene, shown] = GetParam();
    PlayerProfile::FreshProfilesSkipOnboarding() = false;  // as in a real start
    boot::ClientBoot::SetIsStartVideoWasShow(true);
    boot::RegisterClientTypes(TypeRegistry::Current());
    Scenes::Load(scene);
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    Click("Agree");
    Click("Guest");
    ASSERT_TRUE(StepUntil([] { return IsShown("DailyRewardsPopup"); }, 30)) << "the hub greets, where no lesson does";
    // No battle world exists at this point, so no lesson has been started in place of the hub.
    EXPECT_FALSE(Game::World());
    // Waits for the blackout to lift, so that the click on Close is not made while the overlay is
    // still up.
    ASSERT_TRUE(StepUntil([] { return !IsShown("GameView/Overlay/Blackout"); }));
    Click("DailyRewardsPopup/Close");
    // The window is looked for only after the popup is closed, since the popup keeps the hub busy
    // until then.
    EXPECT_TRUE(StepUntil([name = shown] { return IsShown(name); }, 10));
}

// The cheats window opens through the hub's header, which is there only once the hub is shown.
INSTANTIATE_TEST_SUITE_P(Scenes, PreviewScene,
                         testing::Values(std::pair("match_loot", "MatchRewardsWindow/Title"),
                                         std::pair("cheats", "CheatsWindow")));

TEST_F(Preview, TheGoalsWindowWalksItsDotsAndArrowsFromTheLastGoalToTheFirst) {
    BootToLobby();
    Object::Create("Preview").Add<WindowPreview>().Window = EPreviewWindow::MatchGoals;
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchRewardsVrellWindow/Figures"); }, 10));
    const auto& window = *Scenes::Find<hud::MatchRewardsVrellWindow>();
    // Looks the dots up afresh on each call and returns every selected index, so a moment with two
    // dots selected, or none, does not pass for one.
    const auto selectedDots = [] {
        std::vector<int> selected;
        const Object& dots = Shown("MatchRewardsVrellWindow/Dots");
        for (int index = 0; index < dots.ChildCount(); ++index) {
            auto& dot = dots.Child(index).Require<BindableDataStore>();
            if (dot.GetBoolean("IsSelected")) selected.push_back(dot.GetInt("Index"));
        }
        return selected;
    };
    const int last = Shown("MatchRewardsVrellWindow/Dots").ChildCount() - 1;
    // With no dots last would be -1, and with one it would be 0 and leave nothing to walk. Three
    // dots give 2.
    ASSERT_GT(last, 0) << "a dot for each goal";
    EXPECT_TRUE(StepUntil([&] { return selectedDots() == std::vector{last}; }, 1)) << "it glides to the last goal";
    EXPECT_FALSE(window.RightArrowActive());
    EXPECT_FALSE(window.IsOneRewardCondition());
    // The expected text comes from the window's own figure, so the test fixes no number.
    EXPECT_EQ(TextOf("Figures/Accuracy/Value"), window.Accuracy("{0}%"));

    ASSERT_TRUE(StepUntil([&] { return window.SelectedVariant() == 0; }, 30)) << "and walks back to the first";
    EXPECT_THAT(selectedDots(), testing::ElementsAre(0));
    EXPECT_FALSE(window.LeftArrowActive());
    // The window's own flag has already changed; the arrows on the screen get 0.2 seconds to
    // follow it.
    StepSeconds(0.2);
    EXPECT_FALSE(IsShown("MatchRewardsVrellWindow/Previous"));
    EXPECT_TRUE(IsShown("MatchRewardsVrellWindow/Next"));
}

TEST_F(Preview, EachGoalsBarFillsOnlyWhenTheWindowComesToIt) {
    BootToLobby();
    Object::Create("Preview").Add<WindowPreview>().Window = EPreviewWindow::MatchGoals;
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchRewardsVrellWindow/Figures"); }, 10));
    // Reads the bars anew on each call, in the order of the cards, so front() is the first goal
    // and back() the last.
    const auto bars = [] {
        std::vector<float> fills;
        for (const auto* card : Scenes::FindAll<lobby_ui::ConditionalRewardViewModel>()) {
            fills.push_back(card->Owner().Find("Bar")->Require<Slider>().Value());
        }
        return fills;
    };
    // This also guards front() and back() below, which are undefined on an empty list.
    ASSERT_EQ(bars().size(), 3U);
    EXPECT_THAT(bars(), testing::Each(0.0f)) << "no bar has filled as the window opens";
    // The wait ends as soon as the last bar starts to fill, and at that moment the first must
    // still be empty.
    ASSERT_TRUE(StepUntil([&] { return bars().back() > 0; }, 10)) << "the last goal, shown first, fills first";
    EXPECT_EQ(bars().front(), 0.0f);
    EXPECT_TRUE(StepUntil([&] { return bars().front() == 1.0f; }, 30)) << "the first goal, reached last, fills last";
}

TEST_F(Preview, TheLootWindowIsLeftByItsWayToTheLobbyOutsideABattle) {
    BootToLobby();
    Object::Create("Preview").Add<WindowPreview>().Window = EPreviewWindow::MatchLoot;
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchRewardsWindow/Title"); }, 10));
    Click("MatchRewardsWindow");  // opens the box
    ASSERT_TRUE(StepUntil([] { return IsShown("ToLobby"); }, 10));
    Click("ToLobby");
    EXPECT_TRUE(StepUntil([] { return !IsShown("MatchRewardsWindow"); }, 5));
}

TEST_F(Preview, TheGameMenusBackpackMovesAndDiscardsWhatIsDragged) {
    const Item stack(EntityType(0x1101), 3);  // the starting rifle
    ItemStorage backpack(48);
    backpack.SetItem(8, stack);
    boot::RegisterClientTypes(TypeRegistry::Current());
    TypeRegistry::Current().Add<GameMenuPreview>();  // the debug scene's sample backpack, replaced here
    Scenes::Load("game_menu");
    // The menu works on the same contents as the local variable, so the moves can be read back
    // from it below.
    Scenes::Find<hud::GameMenuWindow>(true)->OwnBackpack = backpack;
    Click("OpenMenu");
    StepSeconds(0.3);
    // The cells begin after the hotbar's eight slots: Cells/0 is slot 8 and Cells/1 is slot 9.
    Drag(MiddleOf(Shown("Cells/0")), MiddleOf(Shown("Cells/1")));
    EXPECT_EQ(backpack.Items()[9], stack);
    // The same drag again, now from the slot just emptied; the stack in slot 9 must be neither
    // moved nor overwritten.
    Drag(MiddleOf(Shown("Cells/0")), MiddleOf(Shown("Cells/1")));
    EXPECT_EQ(backpack.Items()[9], stack) << "an empty slot starts no drag";
    Drag(MiddleOf(Shown("Cells/1")), MiddleOf(Shown("Trash")));
    // A discarded stack leaves a default Item in its slot.
    EXPECT_EQ(backpack.Items()[9], Item());
}

TEST_F(Preview, TheGameMenusCellsPastTheEndOfASmallBackpackTakeNothing) {
    const Item stack(EntityType(0x1101), 3);
    ItemStorage backpack(12);  // four slots after the hotbar's eight
    backpack.SetItem(8, stack);
    boot::RegisterClientTypes(TypeRegistry::Current());
    TypeRegistry::Current().Add<GameMenuPreview>();
    Scenes::Load("game_menu");
    Scenes::Find<hud::GameMenuWindow>(true)->OwnBackpack = backpack;
    Click("OpenMenu");
    StepSeconds(0.3);
    // Twelve slots end at index 11, which is Cells/3. Cells/4 would be slot 12, past the end, so
    // the drop is refused. The stack has to stay in slot 8 for the next drag to pick it up.
    Drag(MiddleOf(Shown("Cells/0")), MiddleOf(Shown("Cells/4")));
    EXPECT_EQ(backpack.Items()[8], stack) << "the item stays where it was";
    Drag(MiddleOf(Shown("Cells/0")), MiddleOf(Shown("Cells/3")));
    EXPECT_EQ(backpack.Items()[11], stack) << "the last slot takes it";
}

}  // namespace
}  // namespace tools
