/*
 * Adds the component types of the reward and shop windows to the registry in one call.
 * PromotionWindow is not added itself: it serves as a base, which LevelUpWindow and RankUpWindow
 * name in their Describe.
 */
#include "lobby_ui/rewards/reward_types.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/rewards/conditional_reward_view_model.h"
#include "lobby_ui/rewards/loot_windows.h"
#include "lobby_ui/rewards/promotion_windows.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "lobby_ui/shop/loot_window.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "lobby_ui/shop/shop_window.h"

namespace lobby_ui {

void RegisterRewardTypes(TypeRegistry& registry) {
    registry.Add<RewardViewModel, RewardViewModel_LootItemPackedBinder, RewardStrip, RewardsPopup>();
    registry.Add<ConditionalRewardViewModel, LootBoxRewardsWindow, LootInfoWindow, LevelUpWindow, RankUpWindow>();
    registry.Add<ShopWindow, ShopItemViewModel, SpecialOfferPopup, LootWindow, LootBoxViewModel>();
}

}  // namespace lobby_ui
