#include <gmock/gmock.h>

#include "gamedata/design_data.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/loot_window.h"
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

TEST_F(Shopping, TheWayToTheBankFromTheShopScrollsItAndAddsNoStepBack) {
    BootToLobby();
    MetaGameView& lobby = MetaGameView::Current();
    lobby.ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow"));
    const int opened = lobby.CountOpened();
    lobby.OpenNotEnoughMoneyPopup(Price(ECurrency::MoneyHard, 1'000'000));
    ASSERT_TRUE(Sees("NotEnoughMoney/Right"));
    Click("NotEnoughMoney/Right");
    StepSeconds(1);
    EXPECT_TRUE(IsShown("ShopWindow"));
    EXPECT_EQ(lobby.CountOpened(), opened);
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

TEST_F(Shopping, ASlotWithoutATimerIsFullAndAnEmptySlotIsNot) {
    BootToLobby();
    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LootWindow/Slot"));
    LootBoxViewModel& slot = *Shown("LootWindow").GetInChildren<LootBoxViewModel>();
    const ShopLootBoxInfo& untimed = *ShopWindow::ProductsOf(EShopGroup::Soft).front();
    ASSERT_EQ(untimed.TimeToOpen, 0u);

    slot.Setup({BoxStore(untimed.Type(), 1), ELootBoxType::Pay, 0});
    EXPECT_EQ(slot.Progress(), 1);
    slot.Setup({});
    EXPECT_EQ(slot.Progress(), 0);
}

TEST_F(Shopping, ATimerBoxRunsIsHastenedAndOpensByClicksAndTheLootStays) {
    constexpr EntityType kFieldCrate{0xB101};
    BootToLobby();
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    FillHostProfile(host, Player());
    host.LootMut().AddLootBox(host, kFieldCrate);
    Await(Game::ProfileApi().SyncProfile());
    ASSERT_EQ(Player().Loot().GetTimerBox(0).Type, kFieldCrate);
    const ResourcesStore before = Player().Resources();

    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LootWindow/Slot/Accelerate"));
    const std::string waiting = TextOf("LootWindow/Slot/Waiting");
    StepSeconds(2);
    EXPECT_NE(TextOf("LootWindow/Slot/Waiting"), waiting) << "the timer runs";

    Click("LootWindow/Slot/Accelerate");
    if (Sees("Payment")) Click("Payment/Right");
    ASSERT_TRUE(Sees("LootWindow/Slot/Ready/Open"));
    EXPECT_LT(Player().Resources().HardMoney(), before.HardMoney());
    Click("LootWindow/Slot/Ready/Open");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/OpenBox"));
    EXPECT_FALSE(IsShown("LootBoxRewardsWindow/Opened")) << "the box waits for its click";
    Click("LootBoxRewardsWindow/OpenBox");
    EXPECT_TRUE(Sees("LootBoxRewardsWindow/Opened/Reward"));
    const uint32_t coins = Player().Resources().SoftMoney();
    EXPECT_GT(coins, before.SoftMoney());

    Restart();
    EXPECT_TRUE(Player().Loot().GetTimerBox(0).IsNone());
    EXPECT_EQ(Player().Resources().SoftMoney(), coins);
}

TEST_F(Shopping, ADoubleClickOnACardAndOnItsConfirmationBuysOnce) {
    BootToLobby();
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    FillHostProfile(host, Player());
    host.ResourcesMut().SetHardMoney(5'000);
    Await(Game::ProfileApi().SyncProfile());
    const uint32_t gold = Player().Resources().HardMoney();
    const ShopLootBoxInfo& pack = *ShopWindow::ProductsOf(EShopGroup::Arsenal).front();
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Arsenal);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    StepSeconds(2);  // the list scrolls to the group

    const auto doubleClick = [this](std::string_view name) {
        const Vec2 middle = MiddleOf(Shown(name));
        ClickAt(middle);
        StepSeconds(0.22);
        ClickAt(middle);
    };
    doubleClick("ShopWindow/Product/Buy");
    if (Sees("Payment/Right")) doubleClick("Payment/Right");
    StepSeconds(1);
    EXPECT_EQ(Player().Resources().HardMoney(), gold - pack.OpenPrice.Amount);
}

TEST(ShopCard, ThePriceBeforeADiscountIsNeverAbsurd) {
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 20), 100u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 100), 80u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 150), 80u);
}

}  // namespace
}  // namespace lobby_ui
