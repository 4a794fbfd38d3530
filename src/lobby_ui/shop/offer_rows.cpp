#include "lobby_ui/shop/offer_rows.h"

#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_group.h"
#include "lobby_ui/shop/shop_item_view_model.h"

namespace lobby_ui {
namespace {

Task<> TakeOrShowOffer(Handle<UIWindow> window, EntityType offer, bool mayTake) {
    if (!mayTake || !Game::ProfileCache().Loot().IsBundleFreeNow(offer)) {
        MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
        co_return;
    }
    co_await BuyProduct(&offer.RequiredInfo<ShopLootBoxInfo>(), EMultiplyBuy::None, false);
    if (window) window->MakeBindReadyAndRebindAll();
}

/// Each offer as a shop card, whose clock runs on the row; an offer whose time is over rebinds the window, which then
/// lists it no more.
/// `mayTake`: a click takes a bundle that is free now; a special offer's click always leads to the shop.
Collection OfferRows(Handle<UIWindow> window, const std::vector<EntityType>& offers, bool mayTake) {
    return Collection::Of<ShopItemViewModel>(offers, [window, mayTake](ShopItemViewModel& row, EntityType offer) {
        row.Setup(
            offer.RequiredInfo<ShopLootBoxInfo>(),
            [window, mayTake](const ShopLootBoxInfo& info) {
                window->Spawn(TakeOrShowOffer(window, info.Type(), mayTake));
            },
            [window] {
                if (window) window->RebindAll();
            });
    });
}

}  // namespace

Collection SpecialOfferRows(UIWindow& window) {
    const PlayerProfile& player = Game::ProfileCache();
    std::vector<EntityType> offers;
    for (const BoxStore& slot : player.Loot().SpecialOfferBoxes) {
        if (slot.IsNone() || slot.LeftTime().TotalSeconds() <= 0) continue;
        if (LootStore::IsLootBoxBuyAvailable(player, slot.Type)) offers.push_back(slot.Type);
    }
    return OfferRows(window, offers, false);
}

Collection FreeBundleRows(UIWindow& window) {
    std::vector<EntityType> bundles;
    for (const ShopLootBoxInfo* box : Game::Info().Loot().AllShopBundles()) {
        const auto* bundle = box->ExtensionAs<ShopLootBoxInfoBundleExt>();
        if (bundle && bundle->FreeAfterTime > 0) bundles.push_back(box->Type());
    }
    return OfferRows(window, bundles, true);
}

}  // namespace lobby_ui
