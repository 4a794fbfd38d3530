#include "net/game/game_data_provider.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "gamedata/progression/levels_info.h"
#include "net/game/game.h"
#include "support/core/core_test.h"
#include "support/profile/lobby_test.h"

namespace net {
namespace {

using PlayerReport = core::CoreTest;

TEST_F(PlayerReport, GivesTheBuiltInHudLayoutUntilOneIsStored) {
    GameDataProvider provider;
    core::GameSettings& settings = *core::Game::Settings();
    const auto fire = [&] { return provider.GetUserSettings().HudElements.FireButton; };
    EXPECT_NE(settings.HudLayout(), core::HUDPositions()) << "the HUD shows a preset of its own";
    EXPECT_EQ(fire().x, core::HUDPositions().FireButton.x);
    EXPECT_EQ(fire().y, core::HUDPositions().FireButton.y);

    core::HUDPositions moved;
    moved.FireButton = {12, 34, 1.5f, 1};
    settings.SetHudLayout(moved);
    EXPECT_EQ(fire().x, 12);
    EXPECT_EQ(fire().z, 1.5f);
}

using ContractsReport = lobby_service::LobbyTest;

TEST_F(ContractsReport, GivesAContractThatRestsAfterItsClaimAsCompleted) {
    Arrange([](PlayerProfile& profile) { profile.QuestsMut().ContractsNormalHotel.Items[4].StartCooldown(); });
    const auto contracts = GameDataProvider().GetUserContracts("slice").Contracts;
    ASSERT_EQ(contracts.size(), 3u * QuestsStore::ContractsPackData::kSlots);
    const auto& resting = contracts[QuestsStore::ContractsPackData::kSlots + 4];
    EXPECT_EQ(resting.Status, "Completed");
    EXPECT_EQ(resting.Complexity, "Hard");
    EXPECT_EQ(resting.ConditionCompleteCount, 0);
    EXPECT_EQ(contracts[0].Status, "InProgress");
    EXPECT_EQ(contracts[0].ProgressSliceKey, "slice");
}

TEST_F(ContractsReport, GiveTheExperienceWithinTheLevelBesideTheMarkOfTheNextLevel) {
    const int mark = Game::Info().Levels().GetExperience(4);
    Arrange([&](PlayerProfile& profile) { profile.StatsMut().SetXp(static_cast<uint32_t>(mark + 7)); });
    const auto progress = GameDataProvider().GetUserTotalProgress();
    ASSERT_EQ(progress.UserLevel, 4);
    EXPECT_EQ(progress.Experience.Current, 7);
    EXPECT_EQ(progress.Experience.UpperLevel, Game::Info().Levels().GetExperience(5));
}

}  // namespace
}  // namespace net
