#include "tools/debug/window_preview.h"

#include "engine/scene/scene.h"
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

TEST_F(Preview, TheLootWindowIsLeftByItsWayToTheLobbyOutsideABattle) {
    BootToLobby();
    Object::Create("Preview").Add<WindowPreview>().Window = EPreviewWindow::MatchLoot;
    ASSERT_TRUE(StepUntil([] { return IsShown("MatchRewardsWindow/Title"); }, 10));
    Click("MatchRewardsWindow");  // opens the box
    ASSERT_TRUE(StepUntil([] { return IsShown("ToLobby"); }, 10));
    Click("ToLobby");
    EXPECT_TRUE(StepUntil([] { return !IsShown("MatchRewardsWindow"); }, 5));
}

}  // namespace
}  // namespace tools
