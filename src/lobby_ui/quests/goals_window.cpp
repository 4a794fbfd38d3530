/*
 * Shows the daily goals, lets the player claim them and leads to the screens where they are
 * earned. Both the rows and the totals come from one array of counters in the cached profile, in
 * which a special value marks a slot as claimed. Showing the window rebinds it, and rebinding
 * refills the rows. A claim waits for the profile service and then rebinds, so the new counters
 * reach the screen.
 */
#include "lobby_ui/quests/goals_window.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_group.h"
#include "scene/game/game_view.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

namespace {

constexpr int kGoalResetHour = 4;

// The slot is either a goal's condition number or kDailyRewardSlot, since the goals and the daily
// reward share this array. Check the result against kClaimed before using it as progress.
int GoalCounter(int slot) {
    return Game::ProfileCache().Quests().GailyGoalsProgress[slot];
}

}  // namespace

void GoalsWindow::Describe(TypeBuilder<GoalsWindow>& type) {
    using Self = GoalsWindow;
    type.Base<UIWindow>()
        .Field("_recordsContainer", &Self::_recordsContainer)
        .Field("_recordPrefab", &Self::_recordPrefab)
        .Bindable("ResetTimeLeft", &Self::ResetTimeLeft)
        .Bindable("DailyTaskRewardPacked", [](const Self&) { return Game::Info().Quests().GoalDailyReward().Pack(); })
        .Bindable("DailyTaskRewardValuexCount",
                  [](const Self&) { return Format("x{0}", Game::Info().Quests().GoalConditionReward().Value); })
        .Bindable("DailyTaskCompletedCount", &Self::DailyTaskCompletedCount)
        .Bindable("DailyTaskCountLeft", &Self::DailyTaskCountLeft)
        .Bindable("IsDailyTaskRewardReadyClaim", [](const Self&) { return DailyTaskCountLeft() < 1; })
        .Bindable("IsDailyTaskRewardReached", &Self::IsDailyTaskRewardReached)
        .Callable("TryClaimDailyReward", &Self::TryClaimDailyReward);
}

std::string GoalsWindow::ResetTimeLeft() {
    // Counts to 04:00 on the player's own clock. Exactly at 04:00 the full day to tomorrow's wraps to 00:00:00.
    const DateTime now = DateTime::Now();
    // The target is 04:00 tomorrow, even before 04:00 today. At 23:00 that leaves 5 hours; at
    // 02:00 it leaves 26, of which Hours() shows only the 2 beyond the full day, the right time to
    // today's reset.
    const TimeSpan left = now.Date().AddDays(1).AddHours(kGoalResetHour) - now;
    return Format("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds());
}

int GoalsWindow::DailyTaskCompletedCount() {
    int count = 0;
    // Each comparison adds 1 or 0, so only claimed goals count; one that is finished but unclaimed
    // does not.
    for (int slot = 0; slot < QuestsStore::kGoalSlots; ++slot) count += GoalCounter(slot) == QuestsStore::kClaimed;
    return count;
}

int GoalsWindow::DailyTaskCountLeft() {
    // Drops below 0 when more goals are claimed than the reward asks for, so the ready binding
    // tests for less than 1, not for 0.
    return Game::Info().Quests().GoalCountForListReward() - DailyTaskCompletedCount();
}

bool GoalsWindow::IsDailyTaskRewardReached() {
    return GoalCounter(QuestsStore::kDailyRewardSlot) == QuestsStore::kClaimed;
}

void GoalsWindow::Show(bool fromHistory) {
    // The template itself is switched off, so that it doesn't appear as an extra row beside the
    // real ones.
    if (_recordPrefab.Original) _recordPrefab.Original->SetActive(false);
    // Marks the bindings unready before the base class shows the window; the rebind at the end
    // then fills them.
    MakeBindUnready();
    UIWindow::Show(fromHistory);
    WindowRebindAll();
}

void GoalsWindow::MakeBindReadyAndRebindAll() {
    UIWindow::MakeBindReadyAndRebindAll();
    if (!_recordsContainer) return;
    // The rows are refilled on every rebind, which is how a claimed goal changes its row without
    // reopening the window.
    AnItemsPanel::RefillItems<BindableDataStore>(
        &_recordsContainer->Content()->Owner(), _recordPrefab, Game::Info().Quests().GoalList(),
        [this](BindableDataStore& row, const LockedTask& task) { SetRecord(row, task); });
}

void GoalsWindow::SetRecord(BindableDataStore& row, const LockedTask& task) {
    const int counter = GoalCounter(static_cast<int>(task.Condition));
    const int target = task.Count;
    // Progress past the target is capped: a counter of 7 against 5 gives "5/5", and the equality
    // test below still finds the goal ready.
    const int done = std::min(counter, target);
    // Taken from the raw counter, because the capped value could hide the claimed mark.
    const bool claimed = counter == QuestsStore::kClaimed;
    row.MainObject = task;
    row.SetValue("IsReadyForClaim", done == target && !claimed);
    row.SetValue("IsReached", claimed);
    // OnRowClick reads this value back to learn which goal was clicked, so the key and the number
    // must match there.
    row.SetValue("Type", task.Condition);
    row.SetValue("Name", Game::LocalizerFunc(ETaskConditionExtensions::GetLocalizationKey(task.Condition)));
    row.SetValue("Value", Format("{0}/{1}", done, target));
    row.SetValue("LootRewardPacked", Game::Info().Quests().GoalConditionReward().Pack());
    row.Click = {this, &GoalsWindow::OnRowClick};
}

void GoalsWindow::OnRowClick(BindableDataStore& row) {
    const auto task = static_cast<EDailyGoal>(row.GetInt("Type"));
    // One click serves two purposes: a ready row claims its reward, and any other row, a claimed
    // one included, leads to the goal's screen.
    row.GetBoolean("IsReadyForClaim") ? Spawn(ClaimTaskReward(task)) : GoToTask(task);
}

Task<> GoalsWindow::ClaimTaskReward(EDailyGoal task) {
    co_await Game::ProfileApi().TasksClaim(task);
    // Rebinds only after the claim has completed, as the rows read the cached profile; a claim
    // that throws leaves the window as it was.
    WindowRebindAll();
}

Task<> GoalsWindow::TryClaimDailyReward() {
    co_await Game::ProfileApi().TasksClaimDaily();
    WindowRebindAll();
}

void GoalsWindow::GoToTask(EDailyGoal task) {
    MetaGameView& meta = *GameView::Meta();
    switch (task) {
        case EDailyGoal::WinAny: meta.BattlesChallengeWindow().Open(); break;
        case EDailyGoal::Purchase:
        case EDailyGoal::Blueprint: meta.ShopWindow().Open(EShopGroup::SpecialOffers); break;
        case EDailyGoal::Upgrade: meta.ArsenalWindow().Open(); break;
        case EDailyGoal::Contract: meta.ContractsWindow().Open(QuestsStore::kAllGroups); break;
        // A goal without a screen of its own does nothing when clicked.
        default: break;
    }
}

}  // namespace lobby_ui
