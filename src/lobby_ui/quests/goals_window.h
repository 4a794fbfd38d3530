#pragma once

#include "gamedata/rewards/quests_info.h"
#include "lobby_ui/layer.h"
#include "ui/binding/data_store.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// The day's goals, and the reward for doing enough of them.
class GoalsWindow final : public SimpleOpenUIWindow<GoalsWindow> {
public:
    static void Describe(TypeBuilder<GoalsWindow>& type);

    static std::string ResetTimeLeft();
    static int DailyTaskCompletedCount();
    static int DailyTaskCountLeft();
    static bool IsDailyTaskRewardReached();

    Task<> TryClaimDailyReward();
    Task<> ClaimTaskReward(EDailyGoal task);
    /// Opens the place where the goal is advanced.
    static void GoToTask(EDailyGoal task);

    void Show(bool fromHistory) override;
    /// Also fills the rows afresh, one for each goal of the day in design order.
    void MakeBindReadyAndRebindAll() override;

private:
    void SetRecord(BindableDataStore& row, const LockedTask& task);
    void OnRowClick(BindableDataStore& row);

    Handle<CustomScrollRect> _recordsContainer;
    ObjectTemplate _recordPrefab;
};

}  // namespace lobby_ui
