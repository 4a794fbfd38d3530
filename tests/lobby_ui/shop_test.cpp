/*
 * Drives the lobby's shop, loot and reward windows in an offline client and compares what they
 * show with what the player's profile holds. The lobby tests boot, often edit the host's profile
 * and sync it, open a window through MetaGameView or put a card up directly, then click objects by
 * path and step time. Two profiles are in play: edits go to the host's, while checks read the
 * client's cache, which follows after a sync or a purchase. Restart shows what outlasts a session.
 * Plain tests near the end check row layout, price arithmetic and the summing of rewards without
 * booting.
 */
#include <set>
#include <tuple>
#include <utility>

#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "gamedata/gear/skin_info.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_ui/rewards/reward_strip.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/loot_window.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "lobby_ui/shop/shop_window.h"
#include "support/client_boot/offline_game.h"

namespace lobby_ui {
namespace {

// Gathers what the lobby tests share. The helpers work on a running client, so each test calls
// BootToLobby before using them.
class Shopping : public boot::OfflineGame {
public:
    // Hands out a reference to the client's cached profile, which changes as purchases arrive. A
    // test that compares before and after has to copy the store it needs first, as the `before`
    // variables do.
    static const PlayerProfile& Player() { return net::Game::ProfileCache(); }

    // Steps the game until the object is shown or the limit of 5 runs out, and returns which it
    // was. Callers can thus assert on it or merely branch, while a bare IsShown tells of the
    // present moment without stepping.
    bool Sees(std::string_view name) {
        return StepUntil([name] { return IsShown(name); }, 5);
    }

    // Changes the player in three steps whose order matters. The host's profile is filled from the
    // client's, so that the change builds on what the player has now; the change is applied; the
    // sync then carries it to the client. Without the sync the windows would still show the old
    // state.
    void ArrangeProfile(const std::function<void(PlayerProfile&)>& change) {
        PlayerProfile& host = lobby_service::Game::LocalHostProfile();
        FillHostProfile(host, Player());
        change(host);
        Await(Game::ProfileApi().SyncProfile());
    }

    /// The card of the shop that shows the product's name.
    static Object& Card(EntityType product) {
        // The card is found by its localized name rather than by its type, so of two listed
        // products with one name the first visited is returned.
        const std::string name = net::Game::LocalizerFunc(product.LocalizeNameKey());
        Object* found = nullptr;
        Shown("ShopWindow")
            .Visit(
                [&](Object& card) {
                    // The name check comes before FindDeep, whose result is dereferenced, so
                    // objects of other kinds are not searched for a name label. Both names are put
                    // in upper case, because the label may print its text in another case than the
                    // localizer returns. `!found` keeps the first match.
                    if (!found && card.Name() == "Product" && card.ActiveInHierarchy() &&
                        ToUpper(TextOf(*card.FindDeep("Name"))) == ToUpper(name))
                        found = &card;
                },
                false);
        // Throwing instead of returning null lets callers chain FindDeep on the result, and the
        // failure then names the product.
        if (!found) throw std::runtime_error("No card for " + name);
        return *found;
    }

    /// A crate in the first timer slot, whose timer has just begun.
    void GiveAFieldCrate() {
        PlayerProfile& host = lobby_service::Game::LocalHostProfile();
        FillHostProfile(host, Player());
        // Called on the host's own loot with the host as argument, between the same fill and sync
        // that ArrangeProfile does.
        host.LootMut().AddLootBox(host, kFieldCrate);
        Await(Game::ProfileApi().SyncProfile());
    }

    // Has to be a box with a timer, since GiveAFieldCrate counts on it landing in timer slot 0.
    // The reward card tests use it too, as a box that is kept rather than opened.
    static constexpr EntityType kFieldCrate{0xB101};

    /// Clicks away the windows that show what came out of a purchase, until the shop is on top again.
    void CollectRewards() {
        // Each round deals with one window, and the shop's sections coming into view end the loop.
        // The limit of four rounds stops a window that will not close from holding the test for
        // ever.
        for (int window = 0; window < 4 && !IsShown("ShopWindow/Sections"); ++window) {
            StepSeconds(1);
            if (IsShown("OpenBox")) Click("OpenBox");
            // Sees waits while IsShown does not, so a loan window is closed with Escape after
            // Collect has had its time to appear and did not.
            if (Sees("Collect"))
                Click("Collect");
            else if (IsShown("TempWeaponWindow"))
                PressKey(Key::Escape);
        }
        // Also reached when the rounds run out with the shop still covered, so the caller's own
        // checks must tell whether the purchase went through.
        StepSeconds(1);
    }
};

// Adds up the wardrobe prices of the skins in each discounted set and looks for the sum on its
// card. Two skins at 300 and 450, for example, would need "Was 750" there, whatever the set itself
// now costs.
TEST_F(Shopping, ASetOnSaleWasWhatItsSkinsCostInTheWardrobe) {
    BootToLobby();
    // Done before the window opens, so that the shop is filled from the changed profile and needs
    // no rebind.
    ArrangeProfile([](PlayerProfile& host) { host.StatsMut().SetXp(1'000'000); });
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Skins);
    ASSERT_TRUE(Sees("ShopWindow/Product"));
    int sets = 0;
    for (const ShopLootBoxInfo* set : ShopWindow::ProductsOf(EShopGroup::Skins)) {
        // A set at full price has no former price to compare, so it is passed over and not
        // counted.
        if (set->Discount == 0) continue;
        SCOPED_TRACE(set->ToString());
        ++sets;
        uint32_t oneByOne = 0;
        for (const LootItem& item : set->GetAllUniqueLootItems(ETier::D)) {
            // Guards the next line, which requires the item's type to have a skin record.
            ASSERT_EQ(item.Reward, EReward::Skin);
            const Price price = item.EntityType.RequiredInfo<SkinInfo>().MoneyPrice();
            // The sum has a meaning only if the skins and the set are priced in one currency.
            ASSERT_EQ(price.Curr(), set->OpenPrice.Curr());
            oneByOne += price.Amount;
        }
        EXPECT_THAT(TextOf(Card(set->Type())), testing::HasSubstr(Format("Was {0}", oneByOne)));
    }
    // Without this count the test would pass with no comparison made when no set is on sale.
    EXPECT_GT(sets, 0);
}

// Takes the free bundle and uses its timers as the mark of having been taken: they must change
// with the click, stay the same over a restart, and keep the free button away afterwards.
TEST_F(Shopping, AFreeBundleIsHandedOverOnce) {
    BootToLobby();
    MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow/TakeFree"));
    const uint32_t gold = Player().Resources().HardMoney();
    // A copy, because the reference that Player() gives would show the new timers by the time they
    // are compared.
    const LootStore before = Player().Loot();

    Click("ShopWindow/TakeFree");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Reward"));
    // What was handed over reads as a gain, as a level's rewards do; what a box may hold, below, does not.
    EXPECT_THAT(TextOf("LootBoxRewardsWindow/Reward/Amount"), testing::StartsWith("+"));
    // At least as much, not exactly as much: the bundle may hold gold, but taking it must not cost
    // any.
    EXPECT_GE(Player().Resources().HardMoney(), gold);
    EXPECT_NE(Player().Loot().NextFreeBundleTimers, before.NextFreeBundleTimers);
    Click("Collect");
    ASSERT_TRUE(Sees("ShopWindow"));

    Click("ShopWindow/Product/Info");
    ASSERT_TRUE(Sees("LootInfoWindow/Reward"));
    EXPECT_THAT(TextOf("LootInfoWindow/Reward/Amount"), testing::Not(testing::StartsWith("+")));

    // The state after the taking is kept here, so the check beyond the restart compares with the
    // new timers and not with those before the click.
    const LootStore taken = Player().Loot();
    Restart();
    EXPECT_EQ(Player().Loot().NextFreeBundleTimers, taken.NextFreeBundleTimers);
    MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
    // Waiting for a Buy button first proves that the products are drawn. The missing free button
    // then means that it is not offered, rather than that the shop has not appeared yet.
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    EXPECT_FALSE(IsShown("ShopWindow/TakeFree")) << "it waits for its hours";
}

// Changes the offer in the design data for the length of the test, then follows it through the
// choice: the first click takes nothing, both prices read 0, and the second click grants five
// boxes for free.
TEST_F(Shopping, AFreeBundleSoldSeveralAtOnceLetsThePlayerChooseHowManyAndAllOfThemAreFree) {
    BootToLobby();
    // The shop's lists and the loot info window each reach the record by their own road: both learn the offer.
    const std::vector<const ShopLootBoxInfo*> stock = ShopWindow::ProductsOf(EShopGroup::Consumables);
    const auto found = std::ranges::find(stock, EntityType{0xB720}, &ShopLootBoxInfo::Type);
    // Has to stand before the iterator is dereferenced below, since a product that is not in stock
    // gives the end iterator.
    ASSERT_NE(found, stock.end());
    // Sets the offer to five when built and puts the former value back when it goes out of scope.
    // An ASSERT that fails leaves the test early by a return, and the destructor still runs, so
    // other tests in the process do not meet the changed offer.
    struct SoldByFive {
        ShopLootBoxInfoBundleExt& bundle;
        // Members are initialized in the order of their declaration, so `bundle` is bound by the
        // time this reads it. The exchange stores the old value and writes the new one in a single
        // step.
        EMultiplyBuy was = std::exchange(bundle.MultiplyBuyOpportunity, EMultiplyBuy::X5);
        ~SoldByFive() { bundle.MultiplyBuyOpportunity = was; }
    };
    // Design records are handed out as const, so the cast is what lets the test alter the offer.
    // The extension is dereferenced at once, which means the product must be one that carries it.
    const auto bundleOf = [](const ShopLootBoxInfo& info) -> ShopLootBoxInfoBundleExt& {
        return const_cast<ShopLootBoxInfoBundleExt&>(*info.ExtensionAs<ShopLootBoxInfoBundleExt>());
    };
    // The guards are undone in reverse order, which keeps this right even if both refer to one
    // record. The second would then have saved X5 and put X5 back, and the first would restore the
    // original value after it.
    const SoldByFive listed{bundleOf(**found)};
    const SoldByFive looked{bundleOf(EntityType{0xB720}.RequiredInfo<ShopLootBoxInfo>())};

    // Opened after both guards are in place, so that the window is built with the offer of five.
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Consumables);
    ASSERT_TRUE(Sees("ShopWindow/TakeFree"));
    const LootStore before = Player().Loot();
    const ResourcesStore money = Player().Resources();
    Click("ShopWindow/TakeFree");
    ASSERT_TRUE(Sees("LootInfoWindow/BuyMultiply"));
    EXPECT_EQ(Player().Loot().NextFreeBundleTimers, before.NextFreeBundleTimers) << "nothing is taken by the click";
    // The bundle sells for 3 gold a box, but this time takes nothing, one or five.
    for (const char* price : {"LootInfoWindow/BuyOnce/Price", "LootInfoWindow/BuyMultiply/Price"})
        EXPECT_THAT(TextOf(price), testing::EndsWith("> 0")) << price;

    Click("LootInfoWindow/BuyMultiply");
    // The timers in the client's profile change when the purchase has arrived, so this wait has to
    // come before the money is compared.
    ASSERT_TRUE(StepUntil([&] { return Player().Loot().NextFreeBundleTimers != before.NextFreeBundleTimers; }, 5));
    EXPECT_EQ(Player().Resources().HardMoney(), money.HardMoney());
    // Five boxes make 750 coins. A purchase that granted a single box would add 150 and fail here,
    // though the timers had changed.
    EXPECT_EQ(Player().Resources().SoftMoney(), money.SoftMoney() + 5 * 150) << "five boxes of 150 coins each";
}

// The free offer stands on the map window as well. The test opens no shop itself: one click there
// must lead to the rewards and move the same timers as a click on the shop's own button.
TEST_F(Shopping, AFreeBundleOnTheMapsIsTakenThroughTheShop) {
    BootToLobby();
    MetaGameView::Current().MatchesMapWindow().Open();
    ASSERT_TRUE(Sees("FreeOffers/Offer"));
    const LootStore before = Player().Loot();
    Click("FreeOffers/Offer");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Reward"));
    EXPECT_NE(Player().Loot().NextFreeBundleTimers, before.NextFreeBundleTimers);
}

TEST_F(Shopping, AnOfferWithALoanIsBoughtByClicksAndBothOutlastARestart) {
    constexpr EntityType kSecondWind{0xB751};  // a lent rifle, medkits and drones
    BootToLobby();
    ArrangeProfile([&](PlayerProfile& host) {
        host.StatsMut().SetXp(Game::Info().Levels().GetExperience(12));  // past the starter kit's levels
        host.LootMut().AddLootBox(host, kSecondWind);
    });
    // The starting point for the later checks: the offer is held, and no weapon is on loan. The
    // single loan found after the purchase must then have come from it.
    ASSERT_TRUE(Player().Loot().TryFindSpecialOfferBoxIndex(kSecondWind));
    ASSERT_TRUE(Player().Arsenal().GetTempWeapons().empty());
    const ResourcesStore before = Player().Resources();
    const uint32_t price = kSecondWind.RequiredInfo<ShopLootBoxInfo>().OpenPrice.Amount;
    // Asks the shop's lists and not the window, so it can be called with the shop closed, as it is
    // after the restart.
    const auto onSale = [] { return !ShopWindow::ProductsOf(EShopGroup::SpecialOffers).empty(); };
    ASSERT_TRUE(onSale());

    MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    // FindDeep may find nothing, so the pointer is tested before the label is read.
    const Object* loan = Card(kSecondWind).FindDeep("Loan");
    ASSERT_TRUE(loan && loan->ActiveInHierarchy());
    // Read before buying, because the offer leaves the list with the purchase and its card cannot
    // be looked up any more.
    const std::string cardSays = TextOf(*loan);
    Click(*Card(kSecondWind).FindDeep("Buy"));
    // The Buy button leads to a question first, and the money moves after its right button is
    // clicked.
    ASSERT_TRUE(Sees("Payment/Right"));
    Click("Payment/Right");
    CollectRewards();

    EXPECT_EQ(Player().Resources().HardMoney(), before.HardMoney() - price);
    EXPECT_GT(Player().Resources().ConsumableMedKit(), before.ConsumableMedKit());
    ASSERT_EQ(Player().Arsenal().GetTempWeapons().size(), 1u);
    // A copy of the loan, needed to compare its weapon with the one found after the restart. The
    // entries are pairs, with the loan as the second part.
    const TempWeapon lent = Player().Arsenal().GetTempWeapons().front().second;
    EXPECT_GT(lent.UseCount(), 0);
    EXPECT_THAT(cardSays, testing::HasSubstr(net::Game::LocalizerFunc(lent.Weapon.Type().LocalizeNameKey())))
        << "the card named the rifle that came";
    EXPECT_THAT(cardSays, testing::HasSubstr("on loan"));
    EXPECT_FALSE(onSale()) << "an offer is bought once";

    Restart();
    // Compared with the money before the purchase, less one price. This fails if the restart loses
    // the payment and also if it takes it again.
    EXPECT_EQ(Player().Resources().HardMoney(), before.HardMoney() - price);
    ASSERT_EQ(Player().Arsenal().GetTempWeapons().size(), 1u);
    EXPECT_EQ(Player().Arsenal().GetTempWeapons().front().second.Weapon, lent.Weapon);
    EXPECT_FALSE(onSale());
}

/// A box's loan picks its rifle by a number that is not a count of battles; those are drawn when it is granted, so
/// before that the loan tells the range it is drawn from, and offers no way to keep it longer.
TEST_F(Shopping, ALoanOnOfferTellsTheBattlesItsGrantDraws) {
    constexpr EntityType kSecondWind{0xB751};  // a lent rifle, medkits and drones
    BootToLobby();
    // The same preparation as in the purchase test, but nothing is bought here, so the loan stays
    // an offer whose number of battles is still open.
    ArrangeProfile([&](PlayerProfile& host) {
        host.StatsMut().SetXp(Game::Info().Levels().GetExperience(12));
        host.LootMut().AddLootBox(host, kSecondWind);
    });
    MetaGameView::Current().ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow/Product/Info"));
    Click(*Card(kSecondWind).FindDeep("Info"));
    ASSERT_TRUE(Sees("LootInfoWindow/Reward"));
    Object* loanCard = nullptr;
    Shown("LootInfoWindow")
        .Visit(
            [&](Object& card) {
                // The tag has to be active as well as present, since a card without a loan may
                // hold the tag hidden. FindDeep is asked for cards named Reward, and the first
                // match is kept.
                const Object* tag = card.Name() == "Reward" ? card.FindDeep("Loan") : nullptr;
                if (!loanCard && tag && tag->ActiveInHierarchy()) loanCard = &card;
            },
            false);
    ASSERT_TRUE(loanCard) << "the offer holds a loan";
    Click(*loanCard);

    ASSERT_TRUE(Sees("TempWeaponWindow/Continue"));
    const auto& rules = GDInfo::Current().Weapons().TempWeaponsOf(Player().Stats().Tier());
    // With equal bounds the text could not show whether it tells a range or a single count, so the
    // test insists on two different numbers.
    ASSERT_LT(rules.UseMin, rules.UseMax);
    const std::string says = TextOf("TempWeaponWindow/Offer");
    // The braces turn each bound into an int, so that it is formatted as a number. They refuse a
    // narrowing conversion, so this compiles as long as the field's type fits into an int.
    EXPECT_THAT(says, testing::HasSubstr(Format("for {0} to {1} battles", int{rules.UseMin}, int{rules.UseMax})));
    EXPECT_THAT(says, testing::Not(testing::HasSubstr("more battles")));
    EXPECT_FALSE(IsShown("TempWeaponWindow/Prolong"));
}

// Shows a reward with two loans over the open shop. Each loan must get its own window in turn, and
// closing the last must bring the shop back.
TEST_F(Shopping, TheShopIsBackWhenEachLoanOfABoxHasBeenSeen) {
    BootToLobby();
    MetaGameView& lobby = MetaGameView::Current();
    lobby.ShopWindow().Open(EShopGroup::Arsenal);
    ASSERT_TRUE(Sees("ShopWindow/Sections"));
    const auto& lent = GDInfo::Current().Weapons().TempWeaponsOf(ETier::None);
    // The loot is put together by hand rather than bought, so the test itself fixes how many loans
    // there are and in which order.
    lobby_service::GainedLoot loot;
    loot.LootResult.Add({EResource::MoneySoft, 1'200});
    loot.LootResult.Add({EReward::TempWeapon, lent.GetTempWeapon(0), 3});
    loot.LootResult.Add({EReward::TempWeapon, lent.GetTempWeapon(1), 5});
    lobby.LootboxRewardsWindow().Open(loot);

    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Collect"));
    Click("LootBoxRewardsWindow/Collect");
    // The different counts tell the two windows apart: with equal ones, the first window shown
    // twice would pass as both. The loans are expected in the order in which they were added, 3
    // and then 5.
    for (const int battles : {3, 5}) {
        ASSERT_TRUE(Sees("TempWeaponWindow/Continue")) << battles;
        EXPECT_THAT(TextOf("TempWeaponWindow/Offer"), testing::HasSubstr(std::to_string(battles)));
        Click("TempWeaponWindow/Continue");
    }
    EXPECT_TRUE(Sees("ShopWindow/Sections")) << "a second loan that replaced the window on view took the shop";
}

/// A box that goes to Boxes says where it went and when it opens, on a card whose picture is as large as its
/// neighbour's.
TEST_F(Shopping, ABoxKeptForLaterHasACardLikeItsNeighbours) {
    BootToLobby();
    lobby_service::GainedLoot loot;
    loot.Msg = EGainLootMessageType::ApplyBattleResults;
    loot.LootResult.Add({EResource::MoneySoft, 150});
    loot.LootResult.Add({EReward::Lootbox, kFieldCrate, 1});
    MetaGameView::Current().LootboxRewardsWindow().Open(loot);
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Collect"));
    // Lets the window move on before its cards are collected and their pictures measured.
    StepSeconds(1);
    EXPECT_EQ(TextOf("LootBoxRewardsWindow/Title"), "Your rewards");

    std::vector<Object*> cards;
    Shown("LootBoxRewardsWindow/Opened").Visit([&](Object& object) {
        if (object.Name() == "Reward") cards.push_back(&object);
    });
    // Asserted before the cards are reached by index. Card 0 is the coins and card 1 the crate, in
    // the order in which the loot was added.
    ASSERT_EQ(cards.size(), 2u);
    const auto pictureOf = [](Object& card) { return RectTransform::Of(*card.FindDeep("Picture")).ScreenRect(); };
    EXPECT_EQ(TextOf(*cards[0]->FindDeep("Amount")), "+150");
    EXPECT_EQ(TextOf(*cards[1]->FindDeep("Title")), net::Game::LocalizerFunc(kFieldCrate.LocalizeNameKey()));
    // The label is still there to be found on the box's card and is merely hidden, so the check
    // asks whether it is active.
    EXPECT_FALSE(cards[1]->FindDeep("Amount")->ActiveInHierarchy()) << "a box is not counted";
    EXPECT_EQ(pictureOf(*cards[1]).height, pictureOf(*cards[0]).height);
    EXPECT_EQ(pictureOf(*cards[1]).width, pictureOf(*cards[0]).width);
}

TEST_F(Shopping, ARewardCardNamesEveryKindAndCountsOnlyWhatIsCounted) {
    constexpr EntityType kWren{0x1101}, kNightjar{0x1107};  // a rifle for nothing, and one for 20 blueprints
    BootToLobby();
    // The card is created from its prefab without any reward window, so the test can set it up
    // with one entry after another.
    Object& card = Instantiate("ui/rewards/card", &MetaGameView::Current().WindowsContainer());
    auto& reward = card.Require<RewardViewModel>();
    // An empty Figure means that neither counter is shown, as for a single box.
    const struct {
        LootItem Entry;
        std::string_view Figure;  // the one shown
        std::string Count, Name;
    } cases[] = {
        {{EResource::MoneySoft, 1500}, "Amount", "1500", "Coins"},
        {{EReward::HealthPoints, EntityType(), 2}, "Amount", "2", "Health"},
        {{EReward::WeaponCard, kNightjar, 5}, "CardCount", "x5", net::Game::LocalizerFunc(kNightjar.LocalizeNameKey())},
        {{EReward::Lootbox, kFieldCrate, 1}, "", "", net::Game::LocalizerFunc(kFieldCrate.LocalizeNameKey())},
    };
    // One card serves all the cases, so each Setup must also undo the one before it. After the
    // nightjar's "x5", for instance, the crate has to hide CardCount again.
    for (const auto& shown : cases) {
        reward.Setup(shown.Entry);
        Step();
        for (const std::string_view figure : {"Amount", "CardCount"})
            EXPECT_EQ(card.FindDeep(figure)->ActiveInHierarchy(), shown.Figure == figure)
                << shown.Name << " " << figure;
        // An entry without a figure has no counter to read, and FindDeep would be asked for an
        // empty name.
        if (!shown.Figure.empty()) EXPECT_EQ(TextOf(*card.FindDeep(shown.Figure)), shown.Count);
        EXPECT_EQ(TextOf(*card.FindDeep("Title")), shown.Name);
    }
    EXPECT_EQ(reward.CardsStarUpProgress(), 0) << "none of the nightjar's blueprints yet";
    reward.Setup({EReward::WeaponCard, kWren, 1});
    EXPECT_EQ(reward.CardsStarUpProgress(), 0) << "a rifle that needs none fills no bar";
}

// Tries to buy something beyond the player's means, refuses the popup's way out, and compares the
// stores as a whole, so a change to any amount in them would be noticed.
TEST_F(Shopping, TooLittleMoneyOpensItsPopupAndChangesNothing) {
    BootToLobby();
    const PlayerProfile before = Player();
    // Takes the last product of the group, and nothing here compares prices. What the test rests
    // on is the assertion that follows, that the player cannot pay for it.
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

// The popup's right button leads to the bank, which is a section of the shop. With the shop
// already open it must scroll there, not open a second window that the player would have to step
// back through.
TEST_F(Shopping, TheWayToTheBankFromTheShopScrollsItAndAddsNoStepBack) {
    BootToLobby();
    MetaGameView& lobby = MetaGameView::Current();
    lobby.ShopWindow().Open(EShopGroup::SpecialOffers);
    ASSERT_TRUE(Sees("ShopWindow"));
    // Counted with the shop open and the popup not yet there. An equal count at the end means that
    // the popup has gone and no window was added in its place.
    const int opened = lobby.CountOpened();
    // The popup is opened directly with a price of a million, so the test need not find a product
    // that the player cannot afford.
    lobby.OpenNotEnoughMoneyPopup(Price(ECurrency::MoneyHard, 1'000'000));
    ASSERT_TRUE(Sees("NotEnoughMoney/Right"));
    Click("NotEnoughMoney/Right");
    StepSeconds(1);
    EXPECT_TRUE(IsShown("ShopWindow"));
    EXPECT_EQ(lobby.CountOpened(), opened);
}

// Calls the purchase without any window. It has to come back as false with the resources
// untouched.
TEST_F(Shopping, WhatThePlayerCannotPayForIsNotAskedFor) {
    BootToLobby();
    const ResourcesStore before = Player().Resources();
    const ShopLootBoxInfo* dearest = ShopWindow::ProductsOf(EShopGroup::Soft).back();
    // Ten are asked for at once, so it is ten times the price that must be out of reach.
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
    // The slot's price is a bare amount, the league box's a template filled with the amount and the currency.
    const LootItem league = Game::Info().Loot().PerTierShopBox.at(static_cast<size_t>(Player().Stats().Tier()));
    // The space before the amount makes the match cover the whole number. A price of 50 would
    // otherwise also match a text that ends in 150.
    EXPECT_THAT(TextOf("LootWindow/BuySlot"),
                testing::EndsWith(Format(" {0:N0}", Game::Info().Loot().BuySlotPrice.Amount)));
    const Price open = league.EntityType.RequiredInfo<LootBoxInfo>().OpenPrice;
    EXPECT_EQ(TextOf("LeagueBox/Buy"), Format(R"(<sprite="currency" name="{0}"> {1:N0})",
                                              ECurrencyExtensions::GetLocalizationKey(open.Currency), open.Amount));

    // Points and cards look alike as pictures, so each count of the bottom row carries its own name.
    std::set<std::string> names;
    for (const char* count : {"QualityPoints", "PerkPoints", "WeaponSkin", "CharacterSkinScheme", "Consumable_MedKit",
                              "Consumable_AmmoKit", "Consumable_Drones"})
        names.insert(TextOf(Format("LootWindow/Stock/{0}/Name", count)));
    EXPECT_EQ(names, (std::set<std::string>{"Quality points", "Perk points", "Paint schemes", "Outfit schemes",
                                            "Medkits", "Piercing rounds", "Drones"}));
}

// Both states have no time to wait for, so a share of time passed cannot tell them apart. The slot
// has to look at whether it holds a box: 1 for the untimed box, 0 for the empty slot.
TEST_F(Shopping, ASlotWithoutATimerIsFullAndAnEmptySlotIsNot) {
    BootToLobby();
    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LootWindow/Slot"));
    // The view model of a slot in the open window is borrowed and set up directly, so the profile
    // needs no such box.
    LootBoxViewModel& slot = *Shown("LootWindow").GetInChildren<LootBoxViewModel>();
    const ShopLootBoxInfo& untimed = *ShopWindow::ProductsOf(EShopGroup::Soft).front();
    ASSERT_EQ(untimed.TimeToOpen, 0u);

    slot.Setup({BoxStore(untimed.Type(), 1), ELootBoxType::Pay, 0});
    EXPECT_EQ(slot.Progress(), 1);
    slot.Setup({});
    EXPECT_EQ(slot.Progress(), 0);
}

TEST_F(Shopping, ATimerBoxRunsIsHastenedAndOpensByClicksAndTheLootStays) {
    BootToLobby();
    GiveAFieldCrate();
    ASSERT_EQ(Player().Loot().GetTimerBox(0).Type, kFieldCrate);
    // Copied before the haste is paid for, so the later differences cover both the payment and
    // what the box gives.
    const ResourcesStore before = Player().Resources();

    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LootWindow/Slot/Accelerate"));
    // The text itself is kept, since the test cares that it changes with time and not how the
    // waiting time is written.
    const std::string waiting = TextOf("LootWindow/Slot/Waiting");
    StepSeconds(2);
    EXPECT_NE(TextOf("LootWindow/Slot/Waiting"), waiting) << "the timer runs";

    // Paying ends the wait and the box then opens from its card, which the question says before the payment.
    Click("LootWindow/Slot/Accelerate");
    ASSERT_TRUE(Sees("HastenBox/Right"));
    EXPECT_THAT(ToUpper(TextOf("HastenBox/Title")), testing::StartsWith("END THE WAIT FOR "));
    EXPECT_EQ(ToUpper(TextOf("HastenBox/Right")), "SPEED UP");
    Click("HastenBox/Right");
    ASSERT_TRUE(Sees("LootWindow/Slot/Ready/Open"));
    // The price of the haste is not pinned, just that some gold went.
    EXPECT_LT(Player().Resources().HardMoney(), before.HardMoney());
    Click("LootWindow/Slot/Ready/Open");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/OpenBox"));
    EXPECT_FALSE(IsShown("LootBoxRewardsWindow/Opened")) << "the box waits for its click";
    StepSeconds(1);
    // Two checks describe the pause: the clip still counts as playing, and its speed is 0. A clip
    // that had ended would fail the first, and one that ran on without the click would fail the
    // second.
    const Animation& clips = Shown("LootBoxRewardsWindow").Require<Animation>();
    EXPECT_TRUE(clips.IsPlaying(LootBoxRewardsWindow::kOpenClip));
    EXPECT_EQ(clips.Speed(LootBoxRewardsWindow::kOpenClip), 0) << "the opening stands still at its tap";
    EXPECT_FALSE(IsShown("LootBoxRewardsWindow/Opened"));
    Click("LootBoxRewardsWindow/OpenBox");
    EXPECT_TRUE(Sees("LootBoxRewardsWindow/Opened/Reward"));
    // Kept as a number for the check after the restart.
    const uint32_t coins = Player().Resources().SoftMoney();
    EXPECT_GT(coins, before.SoftMoney());

    // The opening shows what the box paid, in its cards, and an open box that claims no goods of its own.
    const ResourcesStore& after = Player().Resources();
    // Multisets, because two goods may have the same gain: two texts of "+2" must stay two
    // entries. They also leave the order of the cards out of the comparison.
    std::multiset<std::string> paid, shown;
    // Each difference is taken in signed 64-bit numbers, since an amount can fall, as the gold
    // paid for the haste does. From 100 down to 90 gives -10, which is passed over, where unsigned
    // 32-bit arithmetic would give a gain of over four billion.
    for (const int64_t gain :
         {int64_t{after.SoftMoney()} - before.SoftMoney(), int64_t{after.HardMoney()} - before.HardMoney(),
          int64_t{after.ConsumableMedKit()} - before.ConsumableMedKit(),
          int64_t{after.ConsumableAmmoKit()} - before.ConsumableAmmoKit(),
          int64_t{after.ConsumableDrone()} - before.ConsumableDrone()}) {
        if (gain > 0) paid.insert(Format("+{0}", gain));
    }
    std::vector<std::string> boxes;
    Shown("LootBoxRewardsWindow/Opened")
        .Visit(
            [&](Object& object) {
                // The pass over the window gathers two things: the amount on each reward card, and
                // the address of each picture that belongs to a box.
                if (object.Name() == "Reward") shown.insert(TextOf(*object.FindDeep("Amount")));
                const auto* picture = object.Get<Image>();
                if (picture && picture->GetSprite().Address().find("/box_") != std::string::npos)
                    boxes.push_back(picture->GetSprite().Address());
            },
            false);
    EXPECT_EQ(shown, paid);
    // Exactly one picture of a box may be on view, and it must be the empty one.
    EXPECT_THAT(boxes, testing::ElementsAre(testing::EndsWith("_empty.png")));

    Restart();
    // The opened box must have left its slot for good, not merely on the client's side of the
    // session.
    EXPECT_TRUE(Player().Loot().GetTimerBox(0).IsNone());
    EXPECT_EQ(Player().Resources().SoftMoney(), coins);
}

// Answers the question with no first and with yes after it, so one test shows that refusing costs
// nothing and that the question can be asked again.
TEST_F(Shopping, TheLeagueBoxIsBoughtThroughTheWindowsOwnQuestion) {
    BootToLobby();
    // The player's tier serves as the index into the list of league boxes, and `at` throws if the
    // list has no entry for it.
    const LootItem league = Game::Info().Loot().PerTierShopBox.at(static_cast<size_t>(Player().Stats().Tier()));
    const Price price = league.EntityType.RequiredInfo<LootBoxInfo>().OpenPrice;
    ASSERT_TRUE(Player().Resources().CanPayPrice(price));
    const uint32_t gold = Player().Resources().HardMoney();
    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LeagueBox/Buy"));

    Click("LeagueBox/Buy");
    ASSERT_TRUE(Sees("BuyBox/Right"));
    EXPECT_THAT(TextOf("BuyBox"), testing::HasSubstr(std::to_string(price.Amount)));
    Click("BuyBox/Left");
    // Gives a purchase started by mistake time to arrive, so that the unchanged gold means
    // something.
    StepSeconds(1);
    EXPECT_EQ(Player().Resources().HardMoney(), gold) << "a no buys nothing";

    Click("LeagueBox/Buy");
    ASSERT_TRUE(Sees("BuyBox/Right"));
    Click("BuyBox/Right");
    EXPECT_TRUE(Sees("LootBoxRewardsWindow"));
    // Exactly one price is gone, counted from the gold held before the refusal, so the first
    // question cannot have charged anything either.
    EXPECT_EQ(Player().Resources().HardMoney(), gold - price.Amount);
}

TEST_F(Shopping, AHasteThatTheServiceRefusesForAnyReasonSaysTheMoneyIsShort) {
    BootToLobby();
    GiveAFieldCrate();
    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LootWindow/Slot/Accelerate"));
    // Changed on the host without a sync, which is the point: the client still shows the crate and
    // its button, while the service has no box to hasten.
    lobby_service::Game::LocalHostProfile().LootMut().SetTimerBox(0, BoxStore());  // gone on the service

    Click("LootWindow/Slot/Accelerate");
    ASSERT_TRUE(Sees("HastenBox/Right"));
    Click("HastenBox/Right");
    EXPECT_TRUE(Sees("NotEnoughMoney"));
    // One complaint is expected in the log, from the single haste that was refused.
    EXPECT_EQ(Errors.Take("doesnt have info"), 1) << "the service's own complaint";
}

TEST_F(Shopping, TheArrowsOfAFullStripOfBoxesShowWhatLiesBeyondThem) {
    constexpr EntityType kTierDCase{0xB701};
    BootToLobby();
    // The host's profile is filled, changed and synced by hand, in the same order as
    // ArrangeProfile does it.
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    FillHostProfile(host, Player());
    // Every paid slot is filled, so that the strip has more boxes than it can show. The counter is
    // a byte, so PayBoxesCount() must not exceed 255 for the loop to end.
    for (uint8_t slot = 0; slot < LootStore::PayBoxesCount(); ++slot)
        host.LootMut().SetPayBox(slot, BoxStore(kTierDCase, 1));
    Await(Game::ProfileApi().SyncProfile());
    MetaGameView::Current().LootWindow().Open();
    ASSERT_TRUE(Sees("LootWindow/Slots/Next"));
    StepSeconds(1);
    // An arrow with nothing beyond it stays on view and merely stops being usable, so its state is
    // asked of the Selectable rather than of IsShown.
    const auto usable = [](std::string_view arrow) { return Shown(arrow).Require<Selectable>().IsUsable(); };
    ASSERT_TRUE(usable("LootWindow/Slots/Next")) << "more boxes than the strip shows";
    EXPECT_FALSE(usable("LootWindow/Slots/Previous"));

    // One click forward makes the way back usable, and one click back must end at the first box
    // with that arrow unusable again. The strip needs time to move before each check.
    Click("LootWindow/Slots/Next");
    StepSeconds(2);
    EXPECT_TRUE(usable("LootWindow/Slots/Previous"));
    Click("LootWindow/Slots/Previous");
    StepSeconds(2);
    EXPECT_FALSE(usable("LootWindow/Slots/Previous")) << "back at the first box";
}

TEST_F(Shopping, ADoubleClickOnACardAndOnItsConfirmationBuysOnce) {
    BootToLobby();
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    FillHostProfile(host, Player());
    // A second purchase could show in the last check only if there were gold to pay for it, so the
    // purse is set to a large, known sum.
    host.ResourcesMut().HardMoneyMut(5'000);
    Await(Game::ProfileApi().SyncProfile());
    const uint32_t gold = Player().Resources().HardMoney();
    const ShopLootBoxInfo& pack = *ShopWindow::ProductsOf(EShopGroup::Arsenal).front();
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Arsenal);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    StepSeconds(2);  // the list scrolls to the group

    // The point is measured once, before the first click. The second click lands on the same place
    // of the screen, even if the button has moved or another window covers it by then, as happens
    // to a player who clicks twice.
    const auto doubleClick = [this](std::string_view name) {
        const Vec2 middle = MiddleOf(Shown(name));
        ClickAt(middle);
        StepSeconds(0.22);
        ClickAt(middle);
    };
    doubleClick("ShopWindow/Product/Buy");
    // The question is confirmed if it comes. Without one the purchase is already under way, and
    // the price check below holds for both.
    if (Sees("Payment/Right")) doubleClick("Payment/Right");
    StepSeconds(1);
    // Two purchases would leave the gold two prices lower, and none would leave it unchanged, so
    // both fail here.
    EXPECT_EQ(Player().Resources().HardMoney(), gold - pack.OpenPrice.Amount);
}

TEST_F(Shopping, SmallCardsStandTwoToARowAndEachShapeHasItsOwnCard) {
    constexpr EntityType kMedkitCase{0xB721}, kAmmoCase{0xB722}, kDroneCase{0xB723}, kRations{0xB720};
    BootToLobby();
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Consumables);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    StepSeconds(2);  // the list scrolls to the group

    // A row is the parent object of its cards. The medkits and ammo fill one together, so the
    // drones, third in turn, start the next and stand alone in it.
    EXPECT_EQ(Card(kMedkitCase).Parent(), Card(kAmmoCase).Parent());
    EXPECT_NE(Card(kDroneCase).Parent(), Card(kAmmoCase).Parent());
    EXPECT_EQ(Card(kDroneCase).Parent()->ChildCount(), 1);
    // Looks the card up anew for each measurement and takes its layout size, width in x and height
    // in y.
    const auto size = [](EntityType product) { return Card(product).Require<RectTransform>().Size(); };
    EXPECT_GT(size(kMedkitCase).x, size(kRations).x) << "a low card is wide";
    EXPECT_LT(size(kMedkitCase).y, size(kRations).y) << "and half as high as a tall one";
}

TEST_F(Shopping, ASmallCardListsEverythingAPurchaseMayGiveAsItsWindowDoes) {
    constexpr EntityType kCoinPurse{0xB740}, kGoldPinch{0xB730}, kTierDCase{0xB701};
    BootToLobby();
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Soft);
    ASSERT_TRUE(Sees("ShopWindow/Product/Buy"));
    StepSeconds(2);
    // Counts the rows that are active, because a card may keep unused rows hidden. Adding the bool
    // adds 1 for each active row and 0 for the others.
    const auto listed = [](EntityType product) {
        int rows = 0;
        for (Object* row : Card(product).FindDeep("Contents")->Children()) rows += row->ActiveInHierarchy();
        return rows;
    };
    EXPECT_EQ(listed(kCoinPurse), 1);
    EXPECT_EQ(listed(kGoldPinch), 1);
    // The case gives its coins, and two of a pool of five: its card lists all six.
    const ShopLootBoxInfo& box = kTierDCase.RequiredInfo<ShopLootBoxInfo>();
    // Pins the data that the expected six rests on: five lines in the pool and one of coins. If
    // the case's pool changes, this fails first and explains why the count below no longer fits.
    ASSERT_EQ(box.Loot.size(), 5u);
    EXPECT_EQ(listed(kTierDCase), 6);

    // Their windows show the same.
    const auto cardsInWindow = [&](EntityType product) {
        Click(*Card(product).FindDeep("Info"));
        StepSeconds(1);
        int cards = 0;
        for (Object* card : Shown("LootInfoWindow/Contents").FindDeep("Content")->Children())
            cards += card->ActiveInHierarchy();
        PressKey(Key::Escape);
        StepSeconds(1);
        return cards;
    };
    EXPECT_EQ(cardsInWindow(kGoldPinch), 1);
    EXPECT_EQ(cardsInWindow(kTierDCase), 6) << "the coins and the pool of five";
}

TEST_F(Shopping, ATabBringsItsSectionToTheListsLeftEdgeAndTheMarkedTabFollowsTheSectionThereHoweverTheListMoved) {
    constexpr EntityType kCoinPurse{0xB740};
    BootToLobby();
    ArrangeProfile([](PlayerProfile& profile) { profile.ResourcesMut().HardMoneyMut(100); });
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Consumables);
    ASSERT_TRUE(Sees("ShopWindow/Sections/Tab"));
    StepSeconds(0.1);  // opened at a section, the list stands there at once rather than gliding over
    const auto leftEdge = [](Object& object) { return RectTransform::Of(object).ScreenRect().x; };
    const std::string supplies = net::Game::LocalizerFunc("Lobby/Arsenal/Consumables");
    // The section is recognized by the start of its text, since that text goes on with whatever
    // else the section holds. The first match is kept.
    Object* section = nullptr;
    Shown("ShopWindow/Scroll/Content").Visit([&](Object& child) {
        if (!section && child.Name() == "Section" && ToUpper(TextOf(child)).starts_with(ToUpper(supplies)))
            section = &child;
    });
    ASSERT_NE(section, nullptr);
    // Both edges are taken in screen coordinates, with a tolerance of 2 for rounding.
    EXPECT_NEAR(leftEdge(*section), leftEdge(Shown("ShopWindow/Scroll/Viewport")), 2)
        << "not centred, with the neighbours cut at both sides";
    // Returns all the marked tabs rather than the first, so the checks with one expected element
    // also prove that no second tab is marked along with it.
    const auto markedTabs = [] {
        std::vector<std::string> marked;
        Shown("ShopWindow/Sections")
            .Visit(
                [&](Object& tab) {
                    if (tab.Name() == "Tab" && tab.ActiveInHierarchy() && tab.Require<Selectable>().IsSelected())
                        marked.push_back(ToUpper(TextOf(tab)));
                },
                false);
        return marked;
    };
    const std::string consumables = ToUpper(net::Game::LocalizerFunc("Lobby/Arsenal/Consumables"));
    ASSERT_THAT(markedTabs(), testing::ElementsAre(consumables));

    // Taking the free rations restocks the list, out of sight behind what it brought, and the list keeps its place.
    Click("ShopWindow/TakeFree");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Collect"));
    Click("LootBoxRewardsWindow/Collect");
    ASSERT_TRUE(Sees("ShopWindow/Sections/Tab"));
    StepSeconds(2);
    ASSERT_THAT(markedTabs(), testing::ElementsAre(consumables)) << "the tab stays with it";

    // A drag, which no tab hears of, brings the sections before it to the left edge.
    Object& list = Shown("ShopWindow/Scroll");
    // Pulling the list 900 to the right brings what lies to the left into view. The test does not
    // say which section ends up there, just that one tab is marked and that it is another one.
    Drag(MiddleOf(list), MiddleOf(list) + Vec2(900, 0));
    StepSeconds(2);
    const std::vector<std::string> marked = markedTabs();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_NE(marked.front(), consumables);

    // The last section cannot come to the left edge, and a purchase there leaves it marked.
    const std::string coins = ToUpper(net::Game::LocalizerFunc("Lobby/Bank/SoftCurrency"));
    Shown("ShopWindow/Sections").Visit([&](Object& tab) {
        if (tab.Name() == "Tab" && ToUpper(TextOf(tab)) == coins) Click(tab);
    });
    // The list needs time to travel to the last section before the marked tab is read.
    StepSeconds(3);
    ASSERT_THAT(markedTabs(), testing::ElementsAre(coins));
    // This purchase restocks the list while it stands at its end. A tab chosen purely by what lies
    // at the left edge would then jump from the coins to an earlier section.
    Click(*Card(kCoinPurse).FindDeep("Buy"));
    ASSERT_TRUE(Sees("Payment/Right"));
    Click("Payment/Right");
    ASSERT_TRUE(Sees("LootBoxRewardsWindow/Collect"));
    Click("LootBoxRewardsWindow/Collect");
    ASSERT_TRUE(Sees("ShopWindow/Sections/Tab"));
    StepSeconds(2);
    EXPECT_THAT(markedTabs(), testing::ElementsAre(coins));
}

TEST_F(Shopping, AnOfferThatComesWhileTheShopIsOpenIsListedAtTheNextRebind) {
    // Static, so that the lambda below can call a member function on it without capturing it. A
    // constexpr local of automatic storage would have to be captured for that.
    static constexpr EntityType kSecondWind{0xB751};
    BootToLobby();
    MetaGameView::Current().ShopWindow().Open(EShopGroup::Consumables);
    ASSERT_TRUE(Sees("ShopWindow/Sections/Tab"));
    StepSeconds(2);
    // Goes through the list itself instead of calling Card, which throws when the product is
    // missing, while here a missing card is an expected answer.
    const auto offerShown = [] {
        bool found = false;
        Shown("ShopWindow/Scroll/Content").Visit([&](Object& card) {
            found |= card.Name() == "Product" && card.ActiveInHierarchy() &&
                     ToUpper(TextOf(*card.FindDeep("Name"))) ==
                         ToUpper(net::Game::LocalizerFunc(kSecondWind.LocalizeNameKey()));
        });
        return found;
    };
    // Makes sure that the offer is new, so that the last check shows the effect of the rebind.
    ASSERT_FALSE(offerShown());

    ArrangeProfile([&](PlayerProfile& host) {
        host.StatsMut().SetXp(Game::Info().Levels().GetExperience(12));
        host.LootMut().AddLootBox(host, kSecondWind);
    });
    // The sync has changed the profile but not the window, and the rebind makes the open shop read
    // its lists again.
    MetaGameView::Current().ShopWindow().RebindAll();
    StepSeconds(2);
    EXPECT_TRUE(offerShown());
}

TEST(ShopRows, TwoSmallOrLowCardsInTurnShareARowAndAnyOtherCardHasItsOwn) {
    using enum EShopLootView;
    // Cards pair up with their direct neighbour in the list. With a square between two small
    // squares the result is 1, 1, 1, because the second small one does not reach back over the
    // square. A low card and a small square may share a row, as the third case shows.
    const struct {
        std::vector<EShopLootView> Shapes;
        std::vector<size_t> Rows;  // the number of cards in each
    } cases[] = {
        {{SmallSquare, SmallSquare, SmallSquare}, {2, 1}},
        {{SmallSquare, Square, SmallSquare}, {1, 1, 1}},
        {{Horizontal, SmallSquare, Vertical, Horizontal, Horizontal}, {2, 1, 2}},
        {{Billboard, Mini, Mini}, {1, 2}},              // a mini card counts as a small square
        {{EShopLootView{29}, EShopLootView{89}}, {2}},  // the ends of the two bands
        {{}, {}},
    };
    for (const auto& [shapes, expected] : cases) {
        // Created at full size before any address is taken. The list points into this vector, and
        // letting it grow in the loop could move the products and leave the pointers dangling.
        std::vector<ShopLootBoxInfo> products(shapes.size());
        std::vector<const ShopLootBoxInfo*> list;
        for (size_t index = 0; index < shapes.size(); ++index) {
            products[index].ShopView = shapes[index];
            list.push_back(&products[index]);
        }
        std::vector<size_t> rows;
        // Compares how many cards each row has. An empty list of products must give no rows at
        // all, not one empty row.
        for (const auto& row : ShopWindow::RowsOf(list)) rows.push_back(row.size());
        EXPECT_EQ(rows, expected) << testing::PrintToString(shapes);
    }
}

// At 20 percent off, 80 is four fifths of the former price, so that was 80 * 100 / 80 = 100. At
// 100 percent the divisor would be 0 and at 150 negative, and both must give back the price
// itself.
TEST(ShopCard, ThePriceBeforeADiscountIsNeverAbsurd) {
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 20), 100u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 100), 80u);
    EXPECT_EQ(ShopItemViewModel::PriceBeforeDiscount(80, 150), 80u);
}

/// A box that pays coins from two of its lines shows one card of coins, not two cards that read alike.
TEST(RewardCards, SumAResourceThatTwoLinesPaidAndKeepTheRestApart) {
    LootReward loot;
    for (const LootItem item : {LootItem(EResource::MoneySoft, 200), LootItem(EResource::ConsumableDrones, 1),
                                LootItem(EResource::MoneySoft, 150), LootItem(EResource::MoneyHard, 5)}) {
        loot.Add(item);
    }
    // The two payments of coins, 200 and 150, become one item of 350 in the place of the first.
    // The others keep the order in which they were added.
    EXPECT_THAT(ItemsOf(loot),
                testing::ElementsAre(LootItem(EResource::MoneySoft, 350), LootItem(EResource::ConsumableDrones, 1),
                                     LootItem(EResource::MoneyHard, 5)));
}

/// A level's box draws its lines in a random order, and two level-ups that paid the same list their cards alike: in
/// the order of the box's tables, its sure coins and gold before what it drew besides.
TEST_F(Shopping, TwoOpeningsOfABoxThatGaveTheSameListTheirCardsInOneOrder) {
    BootToLobby();
    const EntityType box = Game::Info().Levels().GetCommonBox(1).EntityType;
    const auto& info = box.RequiredInfo<LootBoxInfo>();
    // Guards the index into the sure lists below. The `at` calls then throw if the first list has
    // fewer than two lines.
    ASSERT_FALSE(info.MandatoryLootLists.empty());
    const LootItem coins = info.MandatoryLootLists[0].Loot.at(0);
    const LootItem gold = info.MandatoryLootLists[0].Loot.at(1);
    const LootItem drawn = info.Loot.back();
    ASSERT_EQ(coins.Resource(), EResource::MoneySoft);
    // Makes the reward of one opening, with the lines in the order given. Naming the box is what
    // gives ItemsOf its tables to sort by. The items are rebuilt from resource and value, so
    // nothing else that a table line carries gets into the comparison.
    const auto opened = [&](std::initializer_list<LootItem> items) {
        LootReward loot;
        loot.Lootbox = box;
        for (const LootItem& item : items) loot.Add(LootItem(item.Resource(), item.Value));
        return ItemsOf(loot);
    };
    // The drawn line is put in first and the coins last, the reverse of the order expected.
    // Neither opening is already sorted, so an unsorted result would fail the final check.
    const std::vector<LootItem> first = opened({drawn, gold, coins});
    EXPECT_EQ(opened({gold, coins, drawn}), first);
    EXPECT_THAT(first,
                testing::ElementsAre(LootItem(coins.Resource(), coins.Value), LootItem(gold.Resource(), gold.Value),
                                     LootItem(drawn.Resource(), drawn.Value)));
}

}  // namespace
}  // namespace lobby_ui
