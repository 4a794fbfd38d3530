/*
 * Checks the reports that GameDataProvider builds from a player's settings and profile. Each test
 * first puts the stored state in place, through the settings or Arrange, then asks the provider
 * and compares the fields of the report with values worked out from the same game data.
 */
#include "net/game/game_data_provider.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "gamedata/economy/loot_section.h"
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
    // Asks the provider anew at each call, so the later checks see the layout stored in between.
    const auto fire = [&] { return provider.GetUserSettings().HudElements.FireButton; };
    // Makes the next checks meaningful: were the two layouts equal, they could not tell which one
    // the provider reports.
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
    // Only this one contract is put to rest, so the first pack stays as a control.
    Arrange([](PlayerProfile& profile) { profile.QuestsMut().ContractsNormalHotel.Items[4].StartCooldown(); });
    const auto contracts = GameDataProvider().GetUserContracts("slice").Contracts;
    ASSERT_EQ(contracts.size(), 3u * QuestsStore::ContractsPackData::kSlots);
    // The report joins three packs of kSlots contracts end to end. The changed pack is the second,
    // so its item 4 stands at kSlots + 4.
    const auto& resting = contracts[QuestsStore::ContractsPackData::kSlots + 4];
    EXPECT_EQ(resting.Status, "Completed");
    EXPECT_EQ(resting.Complexity, "Hard");
    EXPECT_EQ(resting.ConditionCompleteCount, 0);
    EXPECT_EQ(contracts[0].Status, "InProgress");
    EXPECT_EQ(contracts[0].ProgressSliceKey, "slice");
}

TEST_F(ContractsReport, GiveTheExperienceWithinTheLevelBesideTheMarkOfTheNextLevel) {
    const int mark = Game::Info().Levels().GetExperience(4);
    // Seven points past the mark of level 4, so the level is 4 and the experience within it is 7.
    Arrange([&](PlayerProfile& profile) { profile.StatsMut().SetXp(static_cast<uint32_t>(mark + 7)); });
    const auto progress = GameDataProvider().GetUserTotalProgress();
    ASSERT_EQ(progress.UserLevel, 4);
    EXPECT_EQ(progress.Experience.Current, 7);
    // The next level's mark is given as the table has it, without taking off the mark of level 4,
    // although Current is counted from there.
    EXPECT_EQ(progress.Experience.UpperLevel, Game::Info().Levels().GetExperience(5));
}

TEST_F(ContractsReport, GiveEachBoxInATimerSlotByItsKind) {
    constexpr EntityType kFieldCrate{0xB101}, kLevelBox{0xB201};
    // The third case needs a box that does not run on a timer, though it lies in a timer slot.
    ASSERT_FALSE(BoxStore(kLevelBox, 1).IsTimer());
    BoxStore other(kLevelBox, 1);
    // Gives the box a stored time value, which its report is expected to show as the cost.
    other.SetTargetTime(DateTime::UtcNow());
    Arrange([&](PlayerProfile& profile) {
        BoxStore ready(kFieldCrate, 1), waiting(kFieldCrate, 1);
        // A target already past must give zero seconds left, not minus 180.
        ready.SetTargetTime(DateTime::UtcNow() - TimeSpan::FromMinutes(3));
        waiting.SetTargetTime(DateTime::UtcNow() + TimeSpan::FromMinutes(90));
        profile.LootMut().SetTimerBox(0, ready);
        profile.LootMut().SetTimerBox(1, waiting);
        profile.LootMut().SetTimerBox(2, other);
    });
    const auto boxes = GameDataProvider().GetUserLootboxes("slice");
    ASSERT_EQ(boxes.Lootboxes.size(), 3u);
    EXPECT_EQ(boxes.LootBoxexSlotsBusy, 3);
    const uint32_t perHour = Game::Info().Loot().HardMoneyPerHour;
    const struct {
        std::string Type, State;
        int32_t TimeLeft;
        // The waiting box has 90 minutes left, so 5400 seconds and one and a half times the hourly
        // price, rounded up: at 5 an hour, 7.5 becomes 8.
        uint32_t Cost;
    } cases[] = {{"timer", "readyopen", 0, 0},
                 {"timer", "inprogress", 90 * 60, static_cast<uint32_t>(std::ceil(perHour * 1.5))},
                 {"wexel", "readybuy", 0, other.TargetTimeDelta()}};  // its stored value, as the box events give
    for (size_t slot = 0; slot < std::size(cases); ++slot) {
        const auto& box = boxes.Lootboxes[slot];
        EXPECT_EQ(box.SlotId, static_cast<int32_t>(slot));
        EXPECT_EQ(box.Type, cases[slot].Type) << slot;
        EXPECT_EQ(box.State, cases[slot].State) << slot;
        EXPECT_NEAR(box.TimeLeft, cases[slot].TimeLeft, 1) << slot;  // the target is kept in whole seconds
        EXPECT_EQ(box.Cost, cases[slot].Cost) << slot;
        EXPECT_EQ(box.Currency, "MoneyHard");
        EXPECT_EQ(box.ProgressSliceKey, "slice");
    }
    EXPECT_EQ(boxes.Lootboxes[2].EntityName, "Loot:2:1");
}

}  // namespace
}  // namespace net
