/*
 * Shows a week of daily rewards and lets the player collect the one for the current day. The day
 * index in the profile drives the state of each reward and the progress line. Open starts a loop
 * that shows the popup only while the lobby's desktop window is in front, and WasClosed is the
 * signal by which Close ends that loop.
 */
#include "lobby_ui/startup/daily_rewards_popup.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "scene/game/game_view.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

namespace {

// Counts from 0, so index 0 goes with Reward1 and index 6 with Reward7.
int CurrentRewardDay() {
    return Game::ProfileCache().Loot().DailyRewardIndex;
}

/// The week is the first seven of the design's list; a shorter list is an error of the design data.
LootItem RewardOf(int day) {
    // The checked access throws for a day past the end; a negative day turns into a huge index and
    // throws as well.
    return Game::Info().Loot().DailyRewardLoot.at(static_cast<size_t>(day));
}

}  // namespace

void DailyRewardsPopup::Describe(TypeBuilder<DailyRewardsPopup>& type) {
    using Self = DailyRewardsPopup;
    type.Base<APropertyBindableBehaviour>()
        .Field("_pogressLineSteps", &Self::_pogressLineSteps)
        .Bindable("Reward1", [](const Self&) { return RewardOf(0).Pack(); })
        .Bindable("Reward2", [](const Self&) { return RewardOf(1).Pack(); })
        .Bindable("Reward3", [](const Self&) { return RewardOf(2).Pack(); })
        .Bindable("Reward4", [](const Self&) { return RewardOf(3).Pack(); })
        .Bindable("Reward5", [](const Self&) { return RewardOf(4).Pack(); })
        .Bindable("Reward6", [](const Self&) { return RewardOf(5).Pack(); })
        .Bindable("Reward7", [](const Self&) { return RewardOf(6).Pack(); })
        .Bindable("LineProgress", &Self::LineProgress)
        .Bindable("IsUnlocked", [](const Self&, int index) { return IsUnlocked(index); })
        .Bindable("IsObtained", [](const Self&, int index) { return IsObtained(index); })
        .Bindable("IsCurrent", [](const Self&, int index) { return IsCurrent(index); })
        .Callable("GetReward", &Self::GetReward)
        .Callable("Close", &Self::Close);
}

// With a current day of 2, the indices 0 to 2 are unlocked, 0 and 1 are obtained and 2 is current.
bool DailyRewardsPopup::IsUnlocked(int index) {
    return index <= CurrentRewardDay();
}

bool DailyRewardsPopup::IsObtained(int index) {
    return index < CurrentRewardDay();
}

bool DailyRewardsPopup::IsCurrent(int index) {
    return index == CurrentRewardDay();
}

float DailyRewardsPopup::LineProgress() const {
    // Needs an entry for each day index that can occur; a shorter list throws here.
    return _pogressLineSteps.at(CurrentRewardDay());
}

void DailyRewardsPopup::Open() {
    // Cleared before the loop is spawned, which would otherwise end at its first test.
    WasClosed = false;
    Owner().SetActive(true);
    Spawn(StayBehindWindows());
    MakeBindReadyAndRebindAll();
}

Task<> DailyRewardsPopup::StayBehindWindows() {
    while (!WasClosed) {
        // Without a lobby view the popup keeps the state it has.
        if (const Handle<MetaGameView> lobby = GameView::Meta())
            Owner().SetActive(lobby->CurrentViewWindow() == lobby->DesktopWindow());
        // After each frame WasClosed is tested again before the popup is touched, so the loop
        // cannot bring back a popup that Close has hidden.
        co_await NextFrame();
    }
}

void DailyRewardsPopup::Close() {
    WasClosed = true;
    Owner().SetActive(false);
}

Task<> DailyRewardsPopup::GetReward() {
    constexpr float kTimeout = 10;
    int ticket = 0;
    GameView::ShowBlackout(kTimeout, ticket, EAlphaChanel::Transparent);
    co_await Game::ProfileApi().GetDailyReward();
    // The ticket filled in by ShowBlackout names the blackout to lift.
    GameView::DisableBlackout(ticket);
    Close();
}

}  // namespace lobby_ui
