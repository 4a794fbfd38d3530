/*
 * Presents a shop product as a card, shows a special offer in a popup built around the same card,
 * and runs the purchase. Setup gives a card its product and two callbacks, one for a click and one
 * for the end of an offer; the card itself buys nothing and leaves that to whoever set it up. Once
 * a second it refreshes its clocks and checks whether the offer is over. BuyProduct is the shared
 * way to pay: it checks funds, asks for confirmation, sends the request and reports plain success
 * or failure.
 */
#include "lobby_ui/shop/shop_item_view_model.h"

#include <algorithm>

#include "engine/frame/time.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/rewards/reward_links.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {
namespace {

constexpr float kCheckTimeout = 5;      // seconds, while the price is worked out
constexpr float kPurchaseTimeout = 10;  // seconds

// The popup may be gone by the time the purchase ends, so its handle is tested before use. A
// refusal, a lack of money and a failed request all count as not bought: the popup then stays open
// with its card filled again.
Task<> BuyOffer(Handle<SpecialOfferPopup> popup, const ShopLootBoxInfo* offer) {
    const bool bought = co_await BuyProduct(offer);
    if (!popup) co_return;
    if (bought)
        popup->Close();
    else
        popup->MakeBindReadyAndRebindAll();
}

}  // namespace

// Most of these getters go through Info(), which throws on a card without a product, so they must
// not be read before Setup. RewardsListCount tests for the product itself and gives 0.
void ShopItemViewModel::Describe(TypeBuilder<ShopItemViewModel>& type) {
    using Self = ShopItemViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_rewardsContainer", &Self::_rewardsContainer)
        .Field("_rewardPrefab", &Self::_rewardPrefab)
        .Bindable("Name",
                  [](const Self& self) { return net::Game::LocalizerFunc(self.Info().Type().LocalizeNameKey()); })
        .Bindable("IsShowDesc", [](const Self& self) { return self.Info().ShowDescription; })
        .Bindable(
            "Description",
            [](const Self& self) { return net::Game::LocalizerFunc(self.Info().Type().LocalizeDescriptionKey()); })
        .Bindable("Icon", [](const Self& self) { return UIInfo::Current().GetShopLootIcon(self.Info().ShopIcon); })
        .Bindable("ShopBackground",
                  [](const Self& self) {
                      // The three backgrounds share the product's rarity and differ in the view
                      // they are drawn for: the shop's, the small one and the popup's.
                      return UIInfo::Current().GetShopLootRarityBb(self.Info().RarityBG, self.Info().ShopView);
                  })
        .Bindable("MiniBackground",
                  [](const Self& self) {
                      return UIInfo::Current().GetShopLootRarityBb(self.Info().RarityBG, EShopLootView::Mini);
                  })
        .Bindable("PopupBackground",
                  [](const Self& self) {
                      return UIInfo::Current().GetShopLootRarityBb(self.Info().RarityBG, self.Info().PopupView);
                  })
        .Bindable("DiscountValue", [](const Self& self) -> int { return self.Info().Discount; })
        .Bindable(
            "DiscountFormattedPrice",
            [](const Self& self) { return PriceBeforeDiscount(self.Info().OpenPrice.Amount, self.Info().Discount); })
        .Bindable("FormattedPrice", &Self::FormattedPrice)
        .Bindable("IsFreeReady",
                  [](const Self& self) { return net::Game::ProfileCache().Loot().IsBundleFreeNow(self.Info().Type()); })
        .Bindable("FreeLeftTime", &Self::FreeLeftTime)
        .Bindable("FreeLeftTimeFormatted",
                  [](const Self& self) { return ClockText(TimeSpan::FromSeconds(self.FreeLeftTime())); })
        .Bindable("IsSpecialOfferBoxStore", [](const Self& self) { return !self._specialOfferBoxStore.IsNone(); })
        .Bindable("OfferAvailableTimeLeft",
                  [](const Self& self) {
                      // A product that is not in one of the player's special offer slots has no
                      // end time, and its text stays empty.
                      return self._specialOfferBoxStore.IsNone() ? ""
                                                                 : ClockText(self._specialOfferBoxStore.LeftTime());
                  })
        .Bindable("ShopOfferSign", [](const Self& self) { return self.Info().OfferSign; })
        .Bindable("RewardsListCount",
                  [](const Self& self) { return self._info ? static_cast<int>(self._lootItems.size()) : 0; })
        .Callable("OnClickBuy", [](Self& self) { self._onClick(self.Info()); })
        .Callable("OpenInfo",
                  [](Self& self) { OpenLootInfo(self.Owner(), {EReward::Lootbox, self.Info().Type(), 1}); });
}

// Works back from the price now asked: 75 at 25 percent off gives 75 * 100 / 75 = 100, and no
// discount gives the price itself. Halves go to the even number, so 10 at 20 percent off, which is
// 12.5, shows 12.
uint32_t ShopItemViewModel::PriceBeforeDiscount(uint32_t price, int discountPercent) {
    // A discount of the whole price or more divided by zero or less, and the card showed a nonsense figure.
    return discountPercent >= 100 ? price
                                  : static_cast<uint32_t>(RoundHalfEven(price * 100.0f / (100 - discountPercent)));
}

// Keeps the address of the product and not a copy, so the record must outlive the card. It can be
// called again to show another product, as every field that depends on the product is replaced.
void ShopItemViewModel::Setup(const ShopLootBoxInfo& info, Callback<const ShopLootBoxInfo&> onClick,
                              Callback<> onTimeOver) {
    const LootStore& loot = net::Game::ProfileCache().Loot();
    // The player's slots are searched for special offers alone. For other products the box store
    // stays empty, which also turns off the offer's clock and the call at its end.
    const auto slot = info.ShopLootBoxType == EShopLootBoxType::SpecialOffer
                          ? loot.TryFindSpecialOfferBoxIndex(info.Type())
                          : std::nullopt;
    _info = &info;
    _specialOfferBoxStore = slot ? loot.GetSpecialOfferBox(*slot) : BoxStore();
    _onClick = std::move(onClick);
    _onTimeOver = std::move(onTimeOver);
    // Must follow the assignment of the product, which the extraction reads through Info(), and
    // come before the rebind, which fills the reward rows from this list.
    _lootItems = ExtractLootItems();
    MakeBindReadyAndRebindAll();
}

// Does nothing until a product is set, then acts about once a second.
void ShopItemViewModel::Update() {
    if (!_info || Time::Now() < _timer) return;
    _timer = Time::Now() + 1;
    RebindProperty({"IsFreeReady", "FreeLeftTime", "FreeLeftTimeFormatted", "OfferAvailableTimeLeft"});
    // Nothing here records that the call was made, so it comes again with each later tick for as
    // long as the card keeps the expired offer. The callback has to bear being repeated.
    if (!_specialOfferBoxStore.IsNone() && _specialOfferBoxStore.LeftTime() <= TimeSpan()) _onTimeOver();
}

// Turns a missing product into an exception with a clear text instead of a read through a null
// pointer.
const ShopLootBoxInfo& ShopItemViewModel::Info() const {
    if (!_info) throw std::logic_error("The shop card has no product");
    return *_info;
}

// Whole seconds until the bundle is next free, with the fraction dropped: 59.9 gives 59. A product
// with no such time gives 0.
int ShopItemViewModel::FreeLeftTime() const {
    const auto next = net::Game::ProfileCache().Loot().TryGetNextFreeBundleTime(Info().Type());
    return next ? Truncate((*next - DateTime::UtcNow()).TotalSeconds()) : 0;
}

std::string ShopItemViewModel::FormattedPrice() const {
    const Price price = Info().OpenPrice;
    // The currency is drawn as a picture after the amount: its key serves as the name of a sprite
    // in the currency sheet.
    return Format(R"({0}<sprite="currency" name="{1}">)", price.Amount,
                  ECurrencyExtensions::GetLocalizationKey(price.Currency));
}

// The list depends on the player's tier at the time of Setup and is not worked out again until the
// next one. Skins and skin cards are taken out here, so both the reward rows and their count leave
// them out.
std::vector<LootItem> ShopItemViewModel::ExtractLootItems() const {
    std::vector<LootItem> items = Info().GetAllUniqueLootItems(net::Game::ProfileCache().Stats().Tier());
    std::erase_if(items,
                  [](LootItem item) { return item.Reward == EReward::SkinCard || item.Reward == EReward::Skin; });
    return items;
}

void ShopItemViewModel::MakeBindReadyAndRebindAll() {
    APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    // The container is optional: a card without one shows no reward rows and needs just the rebind
    // above.
    if (!_rewardsContainer) return;
    // The product is tested first, since Info() would throw without it. Clearing matters when a
    // card is used again: rows of the previous product would otherwise remain.
    if (!_info || !Info().ShowContentList) {
        AnItemsPanel::ClearContainer(*_rewardsContainer);
        return;
    }
    AnItemsPanel::RefillItems<RewardViewModel>(_rewardsContainer.Get(), _rewardPrefab, _lootItems,
                                               [](RewardViewModel& row, LootItem item) { row.Setup(item); });
}

// ShowButtonClose is a plain field and not a getter, so code that changes it must also rebind it.
void SpecialOfferPopup::Describe(TypeBuilder<SpecialOfferPopup>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_itemcontainer", &SpecialOfferPopup::_itemcontainer)
        .Field("_delayButtonClose", &SpecialOfferPopup::_delayButtonClose)
        .Bindable("ShowButtonClose", &SpecialOfferPopup::ShowButtonClose)
        .Callable("Close", &SpecialOfferPopup::Close);
}

// Remembers the window in front at this moment; Update compares against it to learn that another
// has come up. The close button starts hidden and the opening time is noted, so the delay begins
// anew with each opening. The product is kept by address and must outlive the popup's use of it.
void SpecialOfferPopup::Open(const ShopLootBoxInfo& info) {
    _shopLootBoxInfo = &info;
    _over = MetaGameView::Current().CurrentWindow();
    Owner().SetActive(true);
    _timeOpen = Time::Now();
    ShowButtonClose = false;
    MakeBindReadyAndRebindAll();
}

// Fills the container with a single card, from the prefab that the offer's popup view calls for.
// Before the first Open there is no offer, and the container is left alone.
void SpecialOfferPopup::MakeBindReadyAndRebindAll() {
    APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    if (!_shopLootBoxInfo) return;
    const ShopLootBoxInfo* offer = _shopLootBoxInfo;
    AnItemsPanel::RefillItems<ShopItemViewModel>(
        _itemcontainer.Get(), UIInfo::Current().GetShopLootViewPrefab(offer->PopupView), std::array{offer},
        [this](ShopItemViewModel& card, const ShopLootBoxInfo* product) {
            // A click starts the purchase as a task of the popup, and the end of the offer closes
            // it.
            card.Setup(*product, {this, [this](const ShopLootBoxInfo& chosen) { Spawn(BuyOffer(this, &chosen)); }},
                       {this, [this] { Close(); }});
        });
}

void SpecialOfferPopup::Update() {
    // The popup stands above every window, so a window that opens, its own card's contents among them, lay hidden
    // behind it: it gives way instead.
    if (MetaGameView::Current().CurrentWindow() != _over.Get()) return Close();
    // With a delay of 3 and an opening at 10, the button appears on the first frame after 13. The
    // flag in the condition keeps the rebind to one per opening.
    if (!ShowButtonClose && Time::Now() - _timeOpen > _delayButtonClose) {
        ShowButtonClose = true;
        RebindProperty("ShowButtonClose");
    }
}

// The answer is the same everywhere, but the popup about missing money appears in the lobby alone.
// Callers can simply stop on false, as the player has been told where that is possible.
bool CheckCanPay(Price price) {
    const bool canPay = net::Game::ProfileCache().Resources().CanPayPrice(price);
    if (!canPay && IsInLobby()) MetaGameView::Current().OpenNotEnoughMoneyPopup(price);
    return canPay;
}

// The product is read again after the confirmation, so the pointer must stay valid throughout.
// False covers a lack of money, a refusal and a failed request alike; the caller can't tell them
// apart.
Task<bool> BuyProduct(const ShopLootBoxInfo* info, EMultiplyBuy amount, bool skipConfirm) {
    int ticket = Blackouts::kNoTicket;
    GameView::ShowBlackout(kCheckTimeout, ticket);
    // A bundle that is free now skips the price, the funds check and the question, and its request
    // goes out under the blackout already raised.
    if (net::Game::ProfileCache().Loot().IsBundleFreeNow(info->Type())) {
        Debug::Log("[ShopWindow] - BuyProduct: lootbox {0} ready for free open", info->Type().ToString());
    } else {
        // The number behind the amount is both the factor for the price here and the count sent
        // with the request below, so the two agree.
        const Price price = info->OpenPrice * static_cast<int>(amount);
        // The blackout is lifted before any popup can open, as the wait for the player's answer
        // has no time limit here, and is raised again once the price is agreed.
        GameView::DisableBlackout(ticket);
        if (!CheckCanPay(price)) co_return false;
        if (!skipConfirm && IsInLobby() && !co_await MetaGameView::Current().OpenConfirmPaymentPopup(price))
            co_return false;
        GameView::ShowBlackout(kPurchaseTimeout, ticket);
    }
    const ApiResponse response = co_await net::Game::ProfileApi().BuyBox(info->Type(), static_cast<uint8_t>(amount));
    // Lifted before the result is looked at, so a failed request takes the blackout down as well.
    GameView::DisableBlackout(ticket);
    co_return response.IsOk();
}

}  // namespace lobby_ui
