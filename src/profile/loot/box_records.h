#pragma once

// Look-ups of a box's design record that take any id quietly: null when it is not of that kind.

#include "gamedata/economy/shop_loot_box_info.h"
#include "gamedata/runtime/game_core.h"
#include "profile/layer.h"

namespace profile {

inline const LootBoxInfo* FindBox(EntityType type) {
    return dynamic_cast<const LootBoxInfo*>(GameCore::Info().TryGet(type));
}

inline const ShopLootBoxInfo* FindShopBox(EntityType type) {
    return dynamic_cast<const ShopLootBoxInfo*>(FindBox(type));
}

inline const ShopLootBoxInfo* FindSpecialOffer(EntityType type) {
    const ShopLootBoxInfo* box = FindShopBox(type);
    return box && box->ShopLootBoxType == EShopLootBoxType::SpecialOffer ? box : nullptr;
}

}  // namespace profile
