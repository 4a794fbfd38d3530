#include <gmock/gmock.h>

#include "gamedata/design_data.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "lobby_ui/shop/shop_window.h"
#include "support/client_boot/offline_game.h"

namespace lobby_ui {
namespace {

class Shopping : public boot::OfflineGame {
public:
    static const PlayerProfile& Player() { return net::Game::ProfileCache(); }

    bool Sees(std::string_view name) {
        return StepUntil([name] { return IsShown(name); }, 5);
    }
};

TEST_F(Shopping, AFreeBundleIsHandedOverOnce) {
    BootToLobby();
    MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow/TakeFree"));
    const uint32_t gold = Player().Resources().HardMoney();
    const LootStore before = Player().Loot();

    Click("ShopWindow/TakeFree");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Reward"));
    EXPECT_GE(Player().Resources().HardMoney(), gold);
    EXPECT_NE(Player().Loot().NextFreeBundleTimers, before.NextFreeBundleTimers);
    Click("Collect");
    ASSERT_TRUE(Sees("ShopWindow"));

    Click("ShopWindow/Product/Info");
    ASSERT_TRUE(Sees("LootInfoWindow/Reward"));
}

TEST_F(Shopping, WhatThePlayerCannotPayForIsNotAskedFor) {
    BootToLobby();
    const ResourcesStore before = Player().Resources();
    const ShopLootBoxInfo* dearest = ShopWindow::ProductsOf(EShopGroup::Soft).back();
    ASSERT_FALSE(before.CanPayPrice(dearest->OpenPrice * 10));

    EXPECT_FALSE(Await(BuyProduct(dearest, EMultiplyBuy::X10, true)));
    EXPECT_EQ(Player().Resources(), before);
}

TEST_F(Shopping, ANewPlayerHasEmptySlotsAndALockedOne) {
    BootToLobby();
    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LootWindow/Slot/Empty"));
    EXPECT_TRUE(IsShown("LootWindow/BuySlot"));
    EXPECT_TRUE(IsShown("LeagueBox/Buy"));
}

TEST(ShopCard, ThePriceBeforeADiscountIsNeverAbsurd) {
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 20), 100u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 100), 80u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 150), 80u);
}

}  // namespace
}  // namespace lobby_ui
