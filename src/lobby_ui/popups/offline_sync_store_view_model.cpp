/*
 * Feeds the offline allowance card from the profile cache: whether rewards are left, the time to
 * the reset and the XP limit. Soft money and loot boxes are fixed at zero.
 */
#include "lobby_ui/popups/offline_sync_store_view_model.h"

#include "engine/types/type_builder.h"
#include "net/game/game.h"

namespace lobby_ui {

void OfflineSyncStoreViewModel::Describe(TypeBuilder<OfflineSyncStoreViewModel>& type) {
    using Self = OfflineSyncStoreViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("HaveLimitedRewards",
                  [](const Self&) { return Game::ProfileCache().Sync().IsHaveAnyAvaliableRewards(); })
        .Bindable("TimerText", &Self::TimerText)
        .Bindable("XPLimit", [](const Self&) { return std::to_string(std::max(0, OfflineXpPool())); })
        .Bindable("SoftMoneyLimit", [](const Self&) { return std::string("0"); })
        .Bindable("LootBoxesLimit", [](const Self&) { return std::string("0"); });
}

std::string OfflineSyncStoreViewModel::TimerText() {
    // One hour, two minutes and three seconds read as 01:02:03.
    const TimeSpan left = Game::ProfileCache().Sync().GetTimeLeftToRewardReset();
    return Format("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds());
}

int OfflineSyncStoreViewModel::OfflineXpPool() {
    // With 500 XP to go the pool is 499, so it cannot complete the level. With 0 to go it is -1,
    // which the XPLimit binding raises to 0.
    return static_cast<int>(Game::ProfileCache().Stats().XpToNextLevel()) - 1;
}

}  // namespace lobby_ui
