#include <gmock/gmock.h>

#include "engine/text/strings.h"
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

    void ArrangeProfile(const std::function<void(PlayerProfile&)>& change) {
        PlayerProfile& host = lobby_service::Game::LocalHostProfile();
        FillHostProfile(host, Player());
        change(host);
        Await(Game::ProfileApi().SyncProfile());
    }

    /// The card of the shop that shows the product's name.
    static Object& Card(EntityType product) {
        const std::string name = net::Game::LocalizerFunc(product.LocalizeNameKey());
        Object* found = nullptr;
        Shown("ShopWindow")
            .Visit(
                [&](Object& card) {
                    if (!found && card.Name() == "Product" && card.ActiveInHierarchy() &&
                        ToUpper(TextOf(*card.FindDeep("Name"))) == ToUpper(name))
                        found = &card;
                },
                false);
        if (!found) throw std::runtime_error("No card for " + name);
        return *found;
    }

    /// Clicks away the windows that show what came out of a purchase, until the shop is on top again.
    void CollectRewards() {
        for (int window = 0; window < 4 && !IsShown("ShopWindow/Sections"); ++window) {
            StepSeconds(1);
            if (IsShown("OpenBox")) Click("OpenBox");
            if (Sees("Collect"))
                Click("Collect");
            else if (IsShown("TempWeaponWindow"))
                PressKey(Key::Escape);
        }
        StepSeconds(1);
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

    const LootStore taken = Player().Loot();
    Restart();
    EXPECT_EQ(Player().Loot().NextFreeBundleTimers, taken.NextFreeBundleTimers);
    MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    EXPECT_FALSE(IsShown("ShopWindow/TakeFree")) << "it waits for its hours";
}

TEST_F(Shopping, AnOfferWithALoanIsBoughtByClicksAndBothOutlastARestart) {
    constexpr EntityType kSecondWind{0xB751};  // a lent rifle, medkits and drones
    BootToLobby();
    ArrangeProfile([&](PlayerProfile& host) {
        host.StatsMut().SetXp(Game::Info().Levels().GetExperience(12));  // past the starter kit's levels
        host.LootMut().AddLootBox(host, kSecondWind);
    });
    ASSERT_TRUE(Player().Loot().TryFindSpecialOfferBoxIndex(kSecondWind));
    ASSERT_TRUE(Player().Arsenal().GetTempWeapons().empty());
    const ResourcesStore before = Player().Resources();
    const uint32_t price = kSecondWind.RequiredInfo<ShopLootBoxInfo>().OpenPrice.Amount;
    const auto onSale = [] { return !ShopWindow::ProductsOf(EShopGroup::SpecialOffers).empty(); };
    ASSERT_TRUE(onSale());

    MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    Click(*Card(kSecondWind).FindDeep("Buy"));
    ASSERT_TRUE(Sees("Payment/Right"));
    Click("Payment/Right");
    CollectRewards();

    EXPECT_EQ(Player().Resources().HardMoney(), before.HardMoney() - price);
    EXPECT_GT(Player().Resources().ConsumableMedKit(), before.ConsumableMedKit());
    ASSERT_EQ(Player().Arsenal().GetTempWeapons().size(), 1u);
    const TempWeapon lent = Player().Arsenal().GetTempWeapons().front().second;
    EXPECT_GT(lent.UseCount(), 0);
    EXPECT_FALSE(onSale()) << "an offer is bought once";

    Restart();
    EXPECT_EQ(Player().Resources().HardMoney(), before.HardMoney() - price);
    ASSERT_EQ(Player().Arsenal().GetTempWeapons().size(), 1u);
    EXPECT_EQ(Player().Arsenal().GetTempWeapons().front().second.Weapon, lent.Weapon);
    EXPECT_FALSE(onSale());
}

TEST_F(Shopping, TheShopIsBackWhenEachLoanOfABoxHasBeenSeen) {
    BootToLobby();
    MetaGameView& lobby = MetaGameView::Current();
    lobby.ShopWindow().Open(EShopGroup::Arsenal);
    ASSERT_TRUE(Sees("ShopWindow/Sections"));
    const auto& lent = GDInfo::Current().Weapons().TempWeaponsPerTier.at(0);
    lobby_service::GainedLoot loot;
    loot.LootResult.Add({EResource::MoneySoft, 1'200});
    loot.LootResult.Add({EReward::TempWeapon, lent.GetTempWeapon(0), 3});
    loot.LootResult.Add({EReward::TempWeapon, lent.GetTempWeapon(1), 5});
    lobby.LootboxRewardsWindow().Open(loot);

    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Collect"));
    Click("LootBoxRewardsWindow/Collect");
    for (const int battles : {3, 5}) {
        ASSERT_TRUE(Sees("TempWeaponWindow/Continue")) << battles;
        EXPECT_THAT(TextOf("TempWeaponWindow/Offer"), testing::HasSubstr(std::to_string(battles)));
        Click("TempWeaponWindow/Continue");
    }
    EXPECT_TRUE(Sees("ShopWindow/Sections"));
}

TEST_F(Shopping, TooLittleMoneyOpensItsPopupAndChangesNothing) {
    BootToLobby();
    const PlayerProfile before = Player();
    const ShopLootBoxInfo* dearest = ShopWindow::ProductsOf(EShopGroup::Soft).back();
    ASSERT_FALSE(before.Resources().CanPayPrice(dearest->OpenPrice));
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Soft);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    StepSeconds(2);  // the list scrolls to the group

    Click(*Card(dearest->Type()).FindDeep("Buy"));
    ASSERT_TRUE(Sees("NotEnoughMoney"));
    EXPECT_THAT(TextOf("NotEnoughMoney"), testing::HasSubstr("gold"));
    Click("NotEnoughMoney/Left");
    StepSeconds(1);
    EXPECT_FALSE(IsShown("NotEnoughMoney"));
    EXPECT_TRUE(IsShown("ShopWindow"));
    EXPECT_EQ(Player().Resources(), before.Resources());
    EXPECT_EQ(Player().Loot(), before.Loot());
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

TEST_F(Shopping, ABoxBoughtInTheShopIsHeardToOpen) {
    BootToLobby();
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    FillHostProfile(host, Player());
    host.ResourcesMut().SetHardMoney(5'000);
    Await(Game::ProfileApi().SyncProfile());
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Arsenal);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    StepSeconds(2);  // the list scrolls to the group
    std::vector<std::string> heard;
    Trackable ear;
    Voice::Started().Connect(&ear,
                             [&](const std::shared_ptr<const Voice>& voice) { heard.push_back(voice->Clip->Name); });
    Click("ShopWindow/Product/Buy");
    if (Sees("Payment/Right")) Click("Payment/Right");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow"));
    EXPECT_THAT(heard, testing::Contains(testing::HasSubstr("box_open")));
}

TEST(ShopCard, ThePriceBeforeADiscountIsNeverAbsurd) {
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 20), 100u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 100), 80u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 150), 80u);
}

}  // namespace
}  // namespace lobby_ui
