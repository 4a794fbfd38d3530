#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "gamedata/economy/shop_loot_box_info.h"
#include "lobby_ui/layer.h"
#include "profile/loot/box_store.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// The card of one product.
class ShopItemViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<ShopItemViewModel>& type);
    /// The price as it would be without the discount.
    static uint32_t PriceBeforeDiscount(uint32_t price, int discountPercent);

    void Setup(const ShopLootBoxInfo& info, Callback<const ShopLootBoxInfo&> onClick, Callback<> onTimeOver);

    /// Also lists the contents anew, when the product shows them.
    void MakeBindReadyAndRebindAll() override;
    void Update() override;

private:
    const ShopLootBoxInfo& Info() const;
    /// Whole seconds to the next free time, negative once it has passed; 0 for a product that is never free.
    int FreeLeftTime() const;
    /// What the product may hold for the player's tier, skins and skin cards left out.
    std::vector<LootItem> ExtractLootItems() const;
    /// The price and its currency's icon, as rich text.
    std::string FormattedPrice() const;

    Handle<Object> _rewardsContainer;  // holds the content list; a card without one has none
    ObjectTemplate _rewardPrefab;      // one row of it, a RewardViewModel
    const ShopLootBoxInfo* _info = nullptr;
    BoxStore _specialOfferBoxStore;
    Callback<const ShopLootBoxInfo&> _onClick;
    Callback<> _onTimeOver;
    std::vector<LootItem> _lootItems;  // the content list
    float _timer = 0;                  // when the clocks are read next
};

/// One special offer, over the hub, in the card of the offer's popup shape.
class SpecialOfferPopup final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<SpecialOfferPopup>& type);

    void Open(const ShopLootBoxInfo& info);
    void Close() { Owner().SetActive(false); }
    void MakeBindReadyAndRebindAll() override;

    void Update() override;

    bool ShowButtonClose = false;

private:
    Handle<Object> _itemcontainer;
    float _delayButtonClose = 0;  // seconds after opening before the player may close it
    const ShopLootBoxInfo* _shopLootBoxInfo = nullptr;
    float _timeOpen = 0;
    Handle<UIWindow> _over;
};

/// Asks for the price unless the box is free now, and buys it. True when the player has got it.
Task<bool> BuyProduct(const ShopLootBoxInfo* info, EMultiplyBuy amount = EMultiplyBuy::None, bool skipConfirm = false);
/// Says so when the player cannot.
bool CheckCanPay(Price price);

}  // namespace lobby_ui
