#include "tools/debug/window_preview.h"

#include "boot/client_boot.h"
#include "boot/register_types.h"
#include "core/items/item_storage.h"
#include "engine/scene/scene.h"
#include "hud/game_menu/game_menu_window.h"
#include "support/client_boot/offline_game.h"

namespace tools {
namespace {

class Preview : public boot::OfflineGame, public testing::WithParamInterface<std::pair<EPreviewWindow, const char*>> {};

TEST_P(Preview, OpensItsWindowOnceTheHubIsFree) {
    BootToLobby();
    const auto [window, shown] = GetParam();
    Object::Create("Preview").Add<WindowPreview>().Window = window;
    ASSERT_TRUE(StepUntil([name = shown] { return IsShown(name); }, 10));
    StepSeconds(5);  // the windows' own animations
}

INSTANTIATE_TEST_SUITE_P(Windows, Preview,
                         testing::Values(std::pair(EPreviewWindow::MatchLoot, "MatchRewardsWindow/Title"),
                                         std::pair(EPreviewWindow::MatchGoals, "MatchRewardsVrellWindow/Figures"),
                                         std::pair(EPreviewWindow::TierArsenal, "TierWindow/Tiers")));

TEST_F(Preview, ItsSceneOpensItsWindowFromAFreshSaveFolderWithoutALesson) {
    PlayerProfile::FreshProfilesSkipOnboarding() = false;  // as in a real start
    boot::ClientBoot::SetIsStartVideoWasShow(true);
    boot::RegisterClientTypes(TypeRegistry::Current());
    Scenes::Load("match_loot");
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    Click("Agree");
    Click("Guest");
    ASSERT_TRUE(StepUntil([] { return IsShown("DailyRewardsPopup"); }, 30)) << "the hub greets, where no lesson does";
    EXPECT_FALSE(Game::World());
    ASSERT_TRUE(StepUntil([] { return !IsShown("GameView/Overlay/Blackout"); }));
    Click("DailyRewardsPopup/Close");
    EXPECT_TRUE(StepUntil([] { return IsShown("MatchRewardsWindow/Title"); }, 10));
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
    Scenes::Find<hud::GameMenuWindow>(true)->OwnBackpack = backpack;
    Click("OpenMenu");
    StepSeconds(0.3);
    Drag(MiddleOf(Shown("Cells/0")), MiddleOf(Shown("Cells/1")));
    EXPECT_EQ(backpack.Items()[9], stack);
    Drag(MiddleOf(Shown("Cells/0")), MiddleOf(Shown("Cells/1")));
    EXPECT_EQ(backpack.Items()[9], stack) << "an empty slot starts no drag";
    Drag(MiddleOf(Shown("Cells/1")), MiddleOf(Shown("Trash")));
    EXPECT_EQ(backpack.Items()[9], Item());
}

}  // namespace
}  // namespace tools
