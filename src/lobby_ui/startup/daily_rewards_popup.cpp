#include "lobby_ui/startup/daily_rewards_popup.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "scene/game/game_view.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

namespace {

int CurrentRewardDay() {
    return Game::ProfileCache().Loot().DailyRewardIndex;
}

}  // namespace

void DailyRewardsPopup::Describe(TypeBuilder<DailyRewardsPopup>& type) {
    using Self = DailyRewardsPopup;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("Days", &Self::Days)
        .Bindable(
            "LineProgress",
            [](const Self&) { return (static_cast<float>(CurrentRewardDay()) + 0.5f) / LootStore::kDailyRewardDays; })
        .Field("_claimedSound", &Self::_claimedSound)
        .Callable("GetReward", &Self::GetReward)
        .Callable("Close", &Self::Close);
}

Collection DailyRewardsPopup::Days() {
    std::vector<LootItem> week = Game::Info().Loot().DailyRewardLoot;
    week.resize(LootStore::kDailyRewardDays);
    return Collection::Of<BindableDataStore>(week, [](BindableDataStore& card, const LootItem& reward, bool, int day) {
        card.SetValue("Day", day + 1);
        card.SetValue("Reward", reward.Pack());
        card.SetValue("IsObtained", day < CurrentRewardDay());
        card.SetValue("IsCurrent", day == CurrentRewardDay());
    });
}

void DailyRewardsPopup::Open() {
    WasClosed = false;
    Owner().SetActive(true);
    Spawn(StayBehindWindows());
    MakeBindReadyAndRebindAll();
}

Task<> DailyRewardsPopup::StayBehindWindows() {
    while (!WasClosed) {
        if (const Handle<MetaGameView> lobby = GameView::Meta())
            Owner().SetActive(lobby->CurrentViewWindow() == lobby->DesktopWindow());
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
    const ApiResponse response = co_await Game::ProfileApi().GetDailyReward();
    GameView::DisableBlackout(ticket);
    if (response.IsOk()) _claimedSound.PlayOneShot(this);
    Close();
}

}  // namespace lobby_ui
