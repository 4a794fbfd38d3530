/*
 * Drives the arsenal, gear and wardrobe screens of a booted offline game: tests press named
 * controls, let time pass, and compare what is shown with the player's profile. Two copies of that
 * profile matter. Tests prepare the service's copy directly and then await SyncProfile, which
 * brings the client's cached copy, the one that the screens read, up to date; a few tests leave
 * the two apart on purpose to see the service refuse. Expected prices and levels come from the
 * design data where possible, and windows get half a second of steps to settle before they are
 * examined.
 */
#include <gmock/gmock.h>

#include "battle/mobs/mob_data.h"
#include "core/entities/entity_extensions.h"
#include "core/game/state_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/controls/selectable.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/types/engine_parts.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "hud/screen/local_battle.h"
#include "lobby_ui/arsenal/arsenal_window.h"
#include "lobby_ui/arsenal/arsenal_window_v3.h"
#include "lobby_ui/arsenal/weapon_tab.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/gear/consumable_view_model.h"
#include "lobby_ui/gear/equipment_view_model.h"
#include "lobby_ui/gear/perk_view_model.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/skins/skin_scroll_button.h"
#include "lobby_ui/skins/skins_window.h"
#include "lobby_ui/weapons/purchases.h"
#include "lobby_ui/weapons/weapon_view_model.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "pve/triggers/trigger_base.h"
#include "pve/tutorial/window_tutor_sequencer.h"
#include "scene/camera/player_controller.h"
#include "scene/weapons/weapon_view.h"
#include "services/analytics/analytics.h"
#include "support/client_boot/offline_game.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

// Starts each test at the lobby's hub. Profile() is the client's cached copy and is read-only
// here; changes go through LocalHostProfile() of the service, followed by SyncProfile, because a
// change on one side is not seen on the other until then.
class ArsenalScreens : public boot::OfflineGame {
public:
    ArsenalScreens() { BootToLobby(); }

    static const PlayerProfile& Profile() { return Game::ProfileCache(); }
    static MetaGameView& Lobby() { return MetaGameView::Current(); }

    // Gives the service's profile a high level and plenty of both kinds of money, and marks the
    // free look as already taken, so that looks have to be paid for. Without the sync at the end
    // the screens would still show the poor player.
    void BecomeRich() {
        PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
        profile.StatsMut().SetXp(1'000'000);
        profile.StatsMut().SetFreeSkinSelected(true);
        profile.ResourcesMut().SoftMoneyMut(500'000);
        profile.ResourcesMut().HardMoneyMut(5'000);
        Await(Game::ProfileApi().SyncProfile());
    }
    // Opens a window with its data and steps half a second, so that its contents are bound and
    // shown before the caller looks for them.
    void Open(WindowOpener& window, Boxed data = {}) {
        window.Open(std::move(data));
        StepSeconds(0.5f);
    }
    // Clicks a control and gives the reply and the screen half a second to arrive. Tests that
    // examine the moment between two clicks call Click or ClickAt instead.
    void Press(std::string_view name) {
        Click(name);
        StepSeconds(0.5f);
    }
    // Collects the addresses of the pictures below an object in the order of the visit, with
    // repeats kept, so a test can ask whether a certain picture is among them.
    static std::vector<std::string> PicturesUnder(Object& parent) {
        std::vector<std::string> pictures;
        parent.Visit(
            [&](Object& object) {
                if (const auto* picture = object.Get<Image>()) pictures.push_back(picture->GetSprite().Address());
            },
            false);
        return pictures;
    }
};

TEST_F(ArsenalScreens, WhatIsBoughtStaysAfterARestartAndIsCarriedIntoTheNextBattle) {
    BecomeRich();
    // Armour and rifle are noted before anything is bought, as the later checks compare against
    // them.
    const int armour = PlayerArmor();
    const WeaponItem starter = EquippedWeapon();
    Press("Hub/Arsenal");
    Press("Rifles/Next");
    Press("BuyRifle");
    // Buying also puts the rifle in hand, so the bought type can be read from the equipped weapon.
    const EntityType bought = EquippedWeapon().Type();
    EXPECT_NE(bought, starter.Type());
    // Goes back to the starter and then to the bought rifle again, which tests taking an owned
    // rifle in hand apart from buying one.
    Press("Rifles/Previous");
    Press("EquipRifle");
    EXPECT_EQ(EquippedWeapon(), starter);
    Press("Rifles/Next");
    Press("EquipRifle");
    Press("UpgradeRifle");
    Press("BodyModule");
    // The body must still have a level to sell, or the purchase below would have nothing to buy.
    EXPECT_FALSE(IsShown("BodyModule/BodyMaxed"));
    // The body chosen is bought as any module is, for money.
    EXPECT_FALSE(IsShown("UpgradeWindow/UpgradeBody"));
    Press("BuyModule");
    Press("UpgradeWindow/Back");

    Press("EquipmentTab");
    Press("Equipment/Next");
    Press("UpgradeGear");
    // One press above and four here make five, which is where the belt stands in the strip, so the
    // two upgrades go to an armour piece and to the belt.
    for (int piece = 0; piece < 4; ++piece) Press("Equipment/Next");
    Press("UpgradeGear");

    Open(Lobby().SkinsWindow());
    // Takes the second card of the list; its look is body skin 1, which the profile and the pawn
    // are checked for further down.
    Click(Shown("SkinCard").Parent()->Child(1));
    Press("BuyLook");

    // After this, the checks read what was stored and not what the screens still held in memory.
    Restart();
    EXPECT_EQ(EquippedWeapon().Type(), bought);
    EXPECT_EQ(EquippedWeapon().Data().BodyLevel(), 2);
    EXPECT_GT(PlayerArmor(), armour);
    EXPECT_EQ(Profile().Arsenal().Wear(EntityType::GetArmorType(EWear::ArmorBelt, 1)), 1);
    EXPECT_EQ(Profile().Characters().GetMobViewSkinData().BodySkin, 1);

    // The next battle carries them.
    const int boughtArmour = PlayerArmor();
    StepSeconds(2);
    Click("Hub/Battle");
    ASSERT_TRUE(StepUntil([] { return Game::World() && !Game::StateManager().IsLoading(); }));
    const battle::MobData* pawn = nullptr;
    // The controller and its pawn may come some steps after the world. The condition assigns pawn
    // as it checks, so the pointer is set by the time the wait succeeds, and it stays null while
    // there is no controller.
    ASSERT_TRUE(StepUntil([&] {
        const auto* controller = hud::LocalWorld().MainPlayerController();
        return (pawn = controller ? TryGetComponent<battle::MobData>(controller->Pawn()) : nullptr) != nullptr;
    }));
    EXPECT_EQ(pawn->GetItemInHand.Type(), bought);
    EXPECT_EQ(pawn->Skin.BodySkin, 1);
    // The armour is compared with the figure read after the restart, so the battle must count the
    // bought pieces as the lobby does.
    EXPECT_EQ(pawn->Stats.MaxArmor(), boughtArmour);
}

TEST_F(ArsenalScreens, ARifleNotInHandSaysThatItsFiguresAreMeasuredAgainstTheRifleInHand) {
    const WeaponItem inHand = EquippedWeapon();
    Press("Hub/Arsenal");
    EXPECT_FALSE(IsShown("Rifles/AgainstInHand")) << "the rifle in hand has nothing to be measured against";
    Press("Rifles/Next");
    // The rifle shown is one that the player does not own, so its difference from the rifle in
    // hand must be read as a comparison and not as an upgrade.
    const WeaponItem shown = Shown("Rifles/Rifle").Require<WeaponViewModel>().WeaponItem();
    ASSERT_FALSE(shown.Data().IsBought());
    // Its own power, and after it how far that is from the rifle in hand's, which is no upgrade on offer.
    const int power = shown.GetStats().Power(), gain = power - inHand.GetStats().Power();
    // With equal power there would be no difference to print, and the check for it below would
    // mean nothing.
    ASSERT_NE(gain, 0);
    StepSeconds(1);  // for the bars to glide there
    const std::string figure = TextOf("Rifles/Figures/Stat/Value");
    EXPECT_THAT(figure, testing::StartsWith(ToText(power)));
    // Only the size of the difference is looked for, so the check holds whether the shown rifle is
    // stronger or weaker.
    EXPECT_THAT(figure, testing::HasSubstr(ToText(std::abs(gain))));
    EXPECT_TRUE(IsShown("Rifles/AgainstInHand"));

    // A rifle to measure against that is no rifle is logged and changes no figure.
    Shown("Rifles/Rifle").Require<WeaponViewModel>().SetNextItem(WeaponItem());
    StepSeconds(1);
    EXPECT_EQ(Errors.Take(""), 1);
    EXPECT_EQ(TextOf("Rifles/Figures/Stat/Value"), figure);
}

// A lesson's trigger with a weapon type, put in every card, fires in that weapon's card alone.
TEST_F(ArsenalScreens, ATriggerInAWeaponsCardKnowsTheCardsWeapon) {
    Open(Lobby().ArsenalWindow());
    std::vector<WeaponViewModel*> cards;
    for (WeaponViewModel* card : Scenes::FindAll<WeaponViewModel>()) {
        // Cards without a weapon are left out: the lesson's trigger has nothing to compare itself
        // with there.
        if (!card->Type().IsNone()) cards.push_back(card);
    }
    // With a single card the test could not tell a trigger that fires in its own weapon's card
    // from one that fires everywhere.
    ASSERT_GE(cards.size(), 2u);
    const EntityType wanted = cards[0]->Type();
    int fires = 0;
    for (WeaponViewModel* card : cards) {
        // The trigger is made a child of the card, so the card's weapon is to be found among its
        // parents, while the wanted type stays the same for all cards.
        auto& trigger = Object::Create("Lesson", &card->Owner()).Add<pve::AllTrigger>();
        trigger.EntityType = wanted;
        if (trigger.CheckFire()) {
            ++fires;
            EXPECT_EQ(card->Type(), wanted);
        }
    }
    // Several cards may show the wanted rifle, so the number of fires has a lower and an upper
    // bound instead of being exactly one.
    EXPECT_GE(fires, 1);
    EXPECT_LT(fires, static_cast<int>(cards.size()));
}

// The chip names the tier and wears the rarity's colour: the Wren and the Drover share a tier, not a rarity.
TEST_F(ArsenalScreens, TheTierChipNamesTheTierInTheRaritysColour) {
    Press("Hub/Arsenal");
    std::vector<std::string> chips;  // the Wren, the Kestrel, the Drover
    std::vector<Color> colours;
    // The step of the loop presses Next after a rifle has been read, so the first pass reads the
    // rifle that the arsenal opens on.
    for (int rifle = 0; rifle < 3; ++rifle, Press("Rifles/Next")) {
        chips.push_back(TextOf("Showcase/Names/Line/Tag"));
        colours.push_back(Shown("Showcase/Names/Line/Tag").GetInChildren<Graphic>()->GetColor());
    }
    // Letter case is ignored, so the test holds whether the chip prints its text in capitals or
    // not.
    EXPECT_THAT(chips, testing::Each(testing::StrCaseEq("Tier D")));
    EXPECT_EQ(colours[0], UIInfo::Current().GetColorRarity(ERarity::Common));
    EXPECT_EQ(colours[2], UIInfo::Current().GetColorRarity(ERarity::Uncommon));
}

// A rifle on a lobby screen is a display model: its battle behaviours would aim and sight for a pawn that is not there.
TEST_F(ArsenalScreens, TheShownRifleKeepsTheEnginesPartsAndOnlyItsOwnViewSwitchedOff) {
    Press("Hub/Arsenal");
    StepSeconds(1);
    // The rifle's model is the first child of the display object, so the searches below cover the
    // model without the display component itself.
    const Object& model = Shown("Stage").GetInChildren<Weapon3DModel>()->Owner().Child(0);
    std::vector<std::string> behaviours;
    for (Component* component : model.GetAllInChildren<Component>(true))
        if (IsBehaviour(*component)) behaviours.push_back(component->TypeName());
    // One behaviour may remain, the rifle's own view, and it must be switched off. The list of
    // names is printed on failure, which shows what was left on the model.
    ASSERT_EQ(behaviours.size(), 1u) << testing::PrintToString(behaviours);
    const ShootEntityView* view = model.GetInChildren<ShootEntityView>(true);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->Enabled());
    // The model must still have something to draw, which proves that removing the behaviours did
    // not take the engine's own parts along, while no camera of the rifle may remain.
    EXPECT_THAT(model.GetAllInChildren<MeshRenderer>(), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(model.GetAllInChildren<Camera>(true), testing::IsEmpty());
}

TEST_F(ArsenalScreens, ThePreviewShowsTheRifleItWasAskedForWithItsModel) {
    const std::vector<WeaponItem> rifles = ListedWeapons();
    ASSERT_GE(rifles.size(), 2u);
    // Asks for the second rifle first, so a window that simply shows the first in the list fails
    // at once. The second pass then shows that a window opened again takes its new rifle and does
    // not keep the old one.
    for (const WeaponItem rifle : {rifles[1], rifles[0]}) {
        Open(Lobby().ArsenalPreviewWindow(), ArsenalPreviewWindow::Data{rifle, false});
        StepSeconds(1);
        const WeaponViewModel& panel = Shown("PreviewWindow/Rifle").Require<WeaponViewModel>();
        EXPECT_EQ(panel.WeaponItem(), rifle);
        ASSERT_TRUE(panel.Weapon3DModel());
        // A second after opening, the model must have finished loading; a panel that is still
        // updating could be showing the wrong one.
        EXPECT_FALSE(panel.Weapon3DModel()->IsUpdating());
        Lobby().Back();
        StepSeconds(0.5f);
    }
}

// The window names its perks itself: each cell of the tree, in the tree's order, and nothing else.
TEST_F(ArsenalScreens, ThePerksWindowShowsEachPerkOfTheTreeWithWhatItDoes) {
    Open(Lobby().PerksWindow());
    std::vector<EntityType> shown;
    // The view models are taken in the order in which the window holds them, since the comparison
    // at the end is about order as well as content.
    for (const PerkViewModel* perk : Shown("PerksWindow/Perks").GetAllInChildren<PerkViewModel>()) {
        shown.push_back(perk->Type());
        EXPECT_THAT(TextOf(perk->Owner()), testing::HasSubstr(DescriptionOf(perk->Type()))) << NameOf(perk->Type());
    }
    std::vector<EntityType> tree;
    // Cells without a perk are gaps in the tree and have no card, so they are left out of the
    // expected list.
    for (const TreeCell& cell : Game::Info().Perks().GetCharacterTree().Cells())
        if (!cell.Perk.IsNone()) tree.push_back(cell.Perk);
    EXPECT_EQ(shown, tree);
}

TEST_F(ArsenalScreens, ADoubleClickBuysOneModuleLevel) {
    BecomeRich();
    Open(Lobby().ArsenalWindow());
    // The rifle's model has to be ready as soon as the arsenal has opened, before the workbench is
    // entered.
    EXPECT_FALSE(Shown("Stage").GetInChildren<Weapon3DModel>()->IsUpdating());
    Press("UpgradeRifle");
    const WeaponItem before = EquippedWeapon();
    const uint32_t coins = Profile().Resources().SoftMoney();

    // The spot is worked out once and clicked twice, so the second click lands on the same place
    // even if the button has moved or given way to another control.
    const Vec2 button = MiddleOf(Shown("BuyModule"));
    ClickAt(button);
    // The second click follows before the half second that Press would wait, so it arrives while
    // the first purchase may still be settling.
    StepSeconds(0.22f);
    ClickAt(button);
    StepSeconds(0.5f);

    // The workbench opens with the trigger chosen, so that is the module whose level rises. The
    // price is taken from the rifle as it was before the purchase, as the upgraded one would give
    // the price of the next level.
    EXPECT_EQ(EquippedWeapon().Data().TriggerLevel(), before.Data().TriggerLevel() + 1);
    EXPECT_EQ(Profile().Resources().SoftMoney(),
              coins - before.CalculateUpgradePrice(GDInfo::Current(), EWeaponModule::Trigger).Amount);
    // A second purchase that was tried and refused would open this popup, so its absence also
    // counts.
    EXPECT_FALSE(IsShown("NotEnoughMoney"));
}

TEST_F(ArsenalScreens, ARifleWithoutCardPricedLevelsShowsAnEmptyCardsBar) {
    Open(Lobby().ArsenalWindow());
    const auto cards = Shown("Rifles/Cards").GetAllInChildren<WeaponViewModel>();
    ASSERT_FALSE(cards.empty());
    for (const WeaponViewModel* card : cards) {
        ASSERT_EQ(card->CardsStarUpPrice().Amount, 0u) << "no level of ours is priced in cards";
        // The progress is measured against a price of zero, so it has to be a plain 0 and not the
        // outcome of a division by zero.
        EXPECT_EQ(card->CardsStarUpProgress(), 0) << card->WeaponItem().Type().ToString();
    }
}

TEST_F(ArsenalScreens, AFilterNarrowsTheListWhenItsPanelCloses) {
    Open(Lobby().ArsenalWindow());
    // Moves on to a rifle that the player does not own, so the filter removes the chosen one and
    // the showcase has to change to a rifle that is left.
    Press("Rifles/Next");
    Press("Rifles/Filter");
    EXPECT_EQ(TextOf("Filters/Flags"), "Owned|Priced in coins|Priced in gold");
    Press("Flags/Flag");
    Press("ApplyFilter");
    // The first flag is "Owned", and a new player owns a single rifle, the Wren, so one card
    // remains.
    EXPECT_EQ(Shown("Rifles/Cards").GetAllInChildren<WeaponViewModel>().size(), 1u);
    EXPECT_THAT(TextOf("Rifles/Showcase"), testing::HasSubstr("Wren"));
}

TEST_F(ArsenalScreens, ALoanIsProlongedNearItsEndUpToItsLimitAtAPriceThatGrowsByItsFactor) {
    using Rules = WeaponsGdInfoSection::PerTierData;
    struct Restored {
        Rules& rules;
        Rules was = rules;
        // Puts the shared design rules back when the test ends, also when a failed ASSERT leaves
        // it early, so other tests do not see the changed prices. The copy is taken after the
        // reference is bound, which the order of the members ensures.
        ~Restored() { rules = was; }
    } restored{const_cast<Rules&>(TempWeaponRules())};
    Rules& rules = restored.rules;

    // Each prolonging costs the factor times the one before, cut to a whole coin.
    rules.ProlongPrice = Price(ECurrency::MoneySoft, 100);
    rules.KProlongPrice = 1.5f;
    // With a factor of 1.5 the price goes from 100 to 150 and then to 225; the count is the number
    // of times the loan has been prolonged before.
    for (const auto& [count, amount] : {std::pair{0, 100u}, {1, 150u}, {2, 225u}})
        EXPECT_EQ(ProlongPriceAfter(count).Amount, amount) << count;
    rules.ProlongPrice = Price(ECurrency::MoneySoft, 99);
    // 99 * 1.25 is 123.75, which tells cutting from rounding: rounded it would be 124.
    rules.KProlongPrice = 1.25f;
    EXPECT_EQ(ProlongPriceAfter(1).Amount, 123u) << "123.75";

    // A loan can be prolonged from its card with 3 battles or fewer left and fewer than 2
    // prolongings so far. In the cases below the third fails on the count and the fourth on the
    // battles.
    rules.UsesLeftToAbleProlong = 3;
    rules.MaxProlongCount = 2;
    const EntityType rifle = rules.GetTempWeapon(0);
    ArsenalStore& arsenal = lobby_service::Game::LocalHostProfile().ArsenalMut();
    const uint8_t slot = arsenal.AddTempWeapon(rifle, 3);
    struct Loan {
        int uses, prolongs;
        bool canProlong;
    };
    for (const auto& [uses, prolongs, canProlong] :
         {Loan{3, 0, true}, Loan{3, 1, true}, Loan{3, 2, false}, Loan{4, 0, false}}) {
        // The loan in the service's store is rewritten in place for each case, and the sync then
        // hands the client the new figures.
        arsenal.GetTempWeapon(slot).SetUseCount(uses);
        arsenal.GetTempWeapon(slot).ProlongCount = static_cast<uint8_t>(prolongs);
        Await(Game::ProfileApi().SyncProfile());
        // A card outside any window is enough, as the answer comes from the weapon given to it and
        // the cached profile.
        WeaponViewModel card;
        card.SetItem(Profile().Arsenal().GetTempWeapon(slot).Weapon);
        EXPECT_EQ(card.IsCanProlong(), canProlong) << uses << " battles left, prolonged " << prolongs;
    }
}

TEST_F(ArsenalScreens, ALoanIsProlongedForItsPrice) {
    BecomeRich();
    const EntityType rifle = TempWeaponRules().GetTempWeapon(0);
    // This loan has one battle left, so a larger number after the purchase can come only from
    // prolonging it.
    const uint8_t slot = lobby_service::Game::LocalHostProfile().ArsenalMut().AddTempWeapon(rifle, 1);
    const EntityType fresh = TempWeaponRules().GetTempWeapon(1);
    const uint8_t freshSlot = lobby_service::Game::LocalHostProfile().ArsenalMut().AddTempWeapon(fresh, 99);
    Await(Game::ProfileApi().SyncProfile());
    // Keeps a copy by value, so the comparison after the purchase is with the old amounts and not
    // with the live profile.
    const ResourcesStore money = Profile().Resources();

    // However many battles a loan has left, it may be kept longer.
    Open(Lobby().ArsenalTempWeaponWindow(),
         ArsenalTempWeaponWindow::Data{.Weapon = Profile().Arsenal().GetTempWeapon(freshSlot)});
    EXPECT_TRUE(IsShown("TempWeaponWindow/Prolong"));
    Press("TempWeaponWindow/Continue");
    Open(Lobby().ArsenalTempWeaponWindow(),
         ArsenalTempWeaponWindow::Data{.Weapon = Profile().Arsenal().GetTempWeapon(slot)});
    // ProlongPriceAfter(0) is the price of the first prolonging, as this loan has not been
    // prolonged yet.
    EXPECT_THAT(TextOf("TempWeaponWindow/Prolong"), testing::HasSubstr(std::to_string(ProlongPriceAfter(0).Amount)));
    Press("Prolong");

    // Prolonging also takes the rifle in hand, so the player can go on playing with it at once.
    EXPECT_EQ(EquippedWeapon().Type(), rifle);
    // If the loan had vanished from the profile, value() would throw here and fail the test.
    EXPECT_GT(Profile().Arsenal().TryGetTempWeapon(rifle).value().UseCount(), 1);
    EXPECT_NE(Profile().Resources(), money);
    Press("ToArsenal");
    EXPECT_THAT(TextOf("Rifles/Showcase"), testing::HasSubstr("Battles left"));
}

TEST_F(ArsenalScreens, AnOfferedLoanLeadsToTheRiflesOwnCardUntilThePlayerHoldsSuchALoan) {
    const EntityType rifle = TempWeaponRules().GetTempWeapon(0);
    // The player must not own this rifle for good, or its own card would offer to equip it and the
    // first half of the test would be void.
    ASSERT_FALSE(Profile().Arsenal().GetWeaponItem(WeaponItem(rifle, false).Index()).Data().IsBought());
    // Opens the window for a loan that is merely offered and is in no slot of the profile, then
    // follows the button to the arsenal. It runs twice, before and after the player gets such a
    // loan.
    const auto offer = [&] {
        Open(Lobby().ArsenalTempWeaponWindow(),
             ArsenalTempWeaponWindow::Data{.Weapon = TempWeapon(WeaponItem(rifle, true), 0), .Offered = true});
        Press("ToArsenal");
    };

    offer();
    const std::string name = Game::LocalizerFunc(rifle.LocalizeNameKey());
    EXPECT_THAT(TextOf("Rifles/Showcase"), testing::HasSubstr(name));
    EXPECT_THAT(TextOf("Rifles/Showcase"), testing::Not(testing::HasSubstr("Battles left")));
    EXPECT_FALSE(IsShown("EquipRifle")) << "the player holds no such rifle to take in hand";
    EXPECT_FALSE(IsShown("UpgradeRifle"));
    // The rifle's own card is locked by level, and that is the one thing it can tell a player who
    // holds neither the rifle nor a loan of it.
    EXPECT_THAT(TextOf("Rifles/Actions"), testing::HasSubstr("Opens at level"));

    lobby_service::Game::LocalHostProfile().ArsenalMut().AddTempWeapon(rifle, 2);
    Await(Game::ProfileApi().SyncProfile());
    offer();
    // The same offer now leads to the loan's card. The 2 is the number of battles in the player's
    // own loan and not the 0 that the offer carries.
    EXPECT_THAT(TextOf("Rifles/Showcase"), testing::HasSubstr("Battles left: 2"));
}

/// The loan is listed beside the rifle of the same name, and says that it is on loan, and the other does not.
TEST_F(ArsenalScreens, ALoanIsToldApartFromTheSameRifleInTheList) {
    const EntityType rifle = TempWeaponRules().GetTempWeapon(0);
    lobby_service::Game::LocalHostProfile().ArsenalMut().AddTempWeapon(rifle, 2);
    Await(Game::ProfileApi().SyncProfile());
    Open(Lobby().ArsenalWindow());
    const std::string name = Game::LocalizerFunc(rifle.LocalizeNameKey());
    std::vector<std::string> namesake;
    // Cards are matched by type, which the loan and the rifle for sale share, so both turn up in
    // the order of the list.
    for (const WeaponViewModel* card : Shown("Rifles/Cards").GetAllInChildren<WeaponViewModel>())
        if (card->WeaponItem().Type() == rifle) namesake.push_back(TextOf(card->Owner()));
    ASSERT_EQ(namesake.size(), 2u);
    // The loan is expected ahead of the ordinary card, and the words "On loan" are all that this
    // test relies on to tell the two apart.
    EXPECT_THAT(namesake[0], testing::AllOf(testing::HasSubstr(name), testing::HasSubstr("On loan")));
    EXPECT_THAT(namesake[1], testing::AllOf(testing::HasSubstr(name), testing::Not(testing::HasSubstr("On loan"))));
}

TEST_F(ArsenalScreens, ThePagesAreSwitchedByTheirStripAndTheWindowKeepsOneTab) {
    Open(Lobby().ArsenalWindow());
    auto& window = Shown("ArsenalWindow").Require<ArsenalWindow>();
    EXPECT_TRUE(IsShown("Rifles"));
    Press("SuppliesTab");
    EXPECT_TRUE(IsShown("BuyPack")) << "the packs are listed as soon as their page is on";
    EXPECT_FALSE(IsShown("Rifles"));
    // The page chosen on the strip and the window's tab are separate states: the page has changed,
    // while the tab is still 0.
    EXPECT_EQ(window.Tab(), 0);

    // A whole-window rebind, as every reply brings, and a tab asked for by number leave the page that the strip chose.
    const ResourcesStore money = Profile().Resources();
    // The purchase brings a reply that rebinds the whole window, which is the moment when a page
    // could jump back to the rifles.
    Press("BuyPack");
    EXPECT_NE(Profile().Resources(), money);
    window.SelectTab(0);
    // Tab 2 is asked for on purpose: the window has to stay on tab 0 and the supplies page has to
    // stay open.
    window.SelectTab(2);
    Step();
    EXPECT_TRUE(IsShown("Supplies"));
    EXPECT_FALSE(IsShown("Rifles"));
    EXPECT_TRUE(ArsenalWindow::IsSelectedTab(0));
    EXPECT_FALSE(ArsenalWindow::IsSelectedTab(2));

    Press("EquipmentTab");
    EXPECT_TRUE(IsShown("Equipment/Totals"));
    EXPECT_FALSE(IsShown("Supplies"));
    Press("RiflesTab");
    EXPECT_TRUE(IsShown("Rifles"));
}

TEST_F(ArsenalScreens, SuppliesAreBoughtUntilTheMoneyRunsOut) {
    Open(Lobby().ArsenalWindow());
    Press("SuppliesTab");
    // The button has no item of its own, so the pack is found through the card above it.
    const EntityType pack = Shown("BuyPack").GetInParent<ConsumableViewModel>()->Item();
    EXPECT_THAT(TextOf("BuyPack"),
                testing::HasSubstr(std::to_string(pack.RequiredInfo<ConsumablePackInfo>().Price.Amount)))
        << "its button says its price";
    const int rounds = Profile().Resources().ConsumableAmmoKit();
    // The loop ends when the button disappears because the money no longer covers a pack. The
    // limit of 100 presses keeps the test from running forever if it never does.
    for (int packs = 0; packs < 100 && IsShown("BuyPack"); ++packs) Press("BuyPack");
    EXPECT_GT(Profile().Resources().ConsumableAmmoKit(), rounds);

    const ResourcesStore left = Profile().Resources();
    // The locked button takes the place of the normal one; pressing it explains the want of money
    // and must take nothing.
    Press("BuyPackLocked");
    EXPECT_TRUE(IsShown("NotEnoughMoney"));
    EXPECT_EQ(Profile().Resources(), left);
}

TEST_F(ArsenalScreens, NoPieceIsChosenAtFirstAndOwnedArmourIsNotSoldAgain) {
    Open(Lobby().ArsenalWindow());
    Press("EquipmentTab");
    EXPECT_FALSE(IsShown("Equipment/Piece"));
    const auto cards = Shown("ArsenalWindow").GetAllInChildren<EquipmentViewModel>();
    EXPECT_FALSE(cards.empty());
    EXPECT_TRUE(std::ranges::none_of(cards, [](const EquipmentViewModel* card) { return card->IsSelected; }));
    // Every piece and belt of the design is listed but the bots' armour and the loadouts' own belt, which has no
    // stored level (the fixture fails on the error that its card would raise).
    const auto& records = GDInfo::Current().Equipment().Types();
    // Counts the design's records under the two exceptions named above, so a piece added to the
    // design raises the expected number of cards by itself.
    EXPECT_EQ(cards.size(), static_cast<size_t>(std::ranges::count_if(records, [](const TypeInfo* record) {
                  const EntityType type = record->Type();
                  return !type.IsSubCategory(EWear::ArmorBots) &&
                         !(type.IsSubCategory(EWear::ArmorBelt) && type.Element() == 0);
              })));
    // The belt is fifth in the strip, and since no piece is chosen at first, five presses reach
    // it.
    for (int piece = 0; piece < 5; ++piece) Press("Equipment/Next");
    EXPECT_THAT(TextOf("Equipment/Showcase"), testing::HasSubstr("Field Belt"));

    // The armour window is reached from a match's briefing.
    Lobby().BriefingWindow().Open(kTeamMatch, false);
    StepSeconds(0.5f);
    Press("ToArmour");
    // A card for each piece at each level but the unbought one, in tiers.
    int armourCards = 0;
    // The comparison yields 1 for a card of that name and 0 for anything else, so the sum is the
    // number of armour cards.
    Shown("ArmorWindow").Visit([&](Object& card) { armourCards += card.Name() == "ArmourCard"; }, false);
    // Four pieces have one card per level. The row for the unbought state is left out, hence the
    // count less one.
    EXPECT_EQ(armourCards, 4 * (GDInfo::Current().Equipment().TypesOf<EquipmentInfo>().at(0)->UpgradeCount() - 1));
    const ArsenalStore owned = Profile().Arsenal();
    // The first such card stands for armour that the player already has, so the press must leave
    // the stored arsenal as it was and ask for no money.
    Press("ArmourCard");
    EXPECT_EQ(Profile().Arsenal(), owned);
    EXPECT_FALSE(IsShown("NotEnoughMoney"));

    // A piece that the player's level does not reach yet asks for nothing and answers with the money popup.
    const auto firstCard = [](auto holds) {
        Object* found = nullptr;
        Shown("ArmorWindow")
            .Visit(
                [&](Object& card) {
                    auto* row = card.Get<BindableDataStore>();
                    if (!found && card.Name() == "ArmourCard" && row && holds(*row)) found = &card;
                },
                false);
        return found;
    };
    Object* locked = firstCard([](BindableDataStore& row) { return row.GetBoolean("IsLocked"); });
    ASSERT_NE(locked, nullptr);
    // Money and arsenal are kept before the click, since the popup must come without either of
    // them changing.
    const ResourcesStore money = Profile().Resources();
    Click(*locked);
    StepSeconds(0.5f);
    EXPECT_EQ(Profile().Arsenal(), owned);
    EXPECT_EQ(Profile().Resources(), money);
    EXPECT_TRUE(IsShown("NotEnoughMoney"));
    Click("NotEnoughMoney/Left");
    StepSeconds(0.5f);
    // The popup has to be gone first, or the last check of the test would pass on the one that is
    // still open.
    ASSERT_FALSE(IsShown("NotEnoughMoney"));

    // The next piece is asked for, and the service's refusal for want of money opens the popup.
    PlayerProfile& stored = lobby_service::Game::LocalHostProfile();
    // The service and the client both know of the empty purse after the sync, so the refusal below
    // cannot be blamed on differing copies.
    stored.ResourcesMut().SoftMoneyMut(0);
    stored.ResourcesMut().HardMoneyMut(0);
    Await(Game::ProfileApi().SyncProfile());
    const ArsenalStore poor = Profile().Arsenal();
    // Neither bought nor locked by level: the one thing that stands in the way of this card is the
    // price.
    Object* next =
        firstCard([](BindableDataStore& row) { return !row.GetBoolean("IsBought") && !row.GetBoolean("IsLocked"); });
    ASSERT_NE(next, nullptr);
    Click(*next);
    StepSeconds(0.5f);
    EXPECT_EQ(Profile().Arsenal(), poor);
    EXPECT_TRUE(IsShown("NotEnoughMoney"));
}

// The large panel of the field belt, whose first row opens at level 3 and whose rounds and medkits grow by one now
// and then.
TEST_F(ArsenalScreens, AnEquipmentPanelShowsItsLevelsLocksAndGainsAtEachStage) {
    using Action = EquipmentViewModel::EProductAction;
    using LockedBy = EquipmentViewModel::EProductLockedBy;
    constexpr EntityType kBelt(0x3401);
    BecomeRich();
    Open(Lobby().ArsenalWindow());
    Press("EquipmentTab");
    for (int piece = 0; piece < 5; ++piece) Press("Equipment/Next");
    ASSERT_THAT(TextOf("Equipment/Showcase"), testing::HasSubstr("Field Belt"));
    EquipmentViewModel* card = nullptr;  // the panel, not one of the strip's cards
    // Cards of the strip and the large panel share one view model type and differ in the name of
    // their object, so the one not called GearCard is the panel.
    for (EquipmentViewModel* each : Shown("ArsenalWindow").GetAllInChildren<EquipmentViewModel>())
        if (each->Owner().Name() != "GearCard") card = each;
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->Item(), kBelt);
    // Reads a property by its name through the type's getters, as a binding in a window names it.
    // An unknown name has no getter, and at(0) throws.
    const auto bound = [&card](std::string_view name) {
        return TypeOf<EquipmentViewModel>().FindMethods(card, name, EMethodRole::Getter).at(0)();
    };
    // any_cast needs the exact type, so these helpers also check that numbers reach the bindings
    // as int64_t and texts as std::string.
    const auto number = [&](std::string_view name) { return std::any_cast<int64_t>(bound(name)); };
    const auto text = [&](std::string_view name) { return std::any_cast<std::string>(bound(name)); };
    const EquipmentInfo& belt = kBelt.RequiredInfo<EquipmentInfo>();
    // Row 0 is the unbought belt, so six rows make 5 the highest level that can be bought.
    const int top = belt.UpgradeCount() - 1;
    ASSERT_EQ(top, 5);
    // The first row must wait for more than level 1, or the novice in the cases below would not be
    // locked out.
    ASSERT_GT(belt.GetUpgradeInfo(1).AccessLock, 1);
    BecomeRich();
    int veteran = 0;  // the last row that the richest player's level opens
    while (veteran < top && belt.GetUpgradeInfo(veteran + 1).AccessLock <= PlayerLevel()) ++veteran;
    // The veteran needs an open row beyond the first, or the case of his first row could not offer
    // an upgrade.
    ASSERT_GT(veteran, 1);

    // One stage of the belt and what its panel should say. The unlocked level is the higher of
    // what the player's level opens and what is already stored, so a novice with level 3 stored
    // shows 3. The gains are those of the next row: from 0 to 1 adds a round, from 1 to 2 a
    // medkit, and a full belt gains nothing.
    struct Case {
        const char* name;
        uint8_t stored;
        bool novice;  // at the first level, below the belt's first row
        int maxUnlocked;
        Action action;
        LockedBy lockedBy;
        const char* ammoGain;
        const char* medkitGain;
    } cases[] = {
        {"a novice's unbought belt", 0, true, 0, Action::UpgradeLock, LockedBy::Level, "+1", "0"},
        {"a novice's belt bought beyond his level", 3, true, 3, Action::UpgradeLock, LockedBy::Level, "0", "0"},
        {"a veteran's unbought belt", 0, false, veteran, Action::Upgrade, LockedBy::Price, "+1", "0"},
        {"a veteran's first row", 1, false, veteran, Action::Upgrade, LockedBy::Price, "0", "+1"},
        {"a full belt", static_cast<uint8_t>(top), false, top, Action::Maxed, LockedBy::Maxed, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile& host = lobby_service::Game::LocalHostProfile();
        // No experience puts the player back at the first level; a million opens the rows up to
        // veteran.
        host.StatsMut().SetXp(c.novice ? 0 : 1'000'000);
        host.ArsenalMut().Wear(kBelt) = c.stored;
        Await(Game::ProfileApi().SyncProfile());
        // The card is set up again after the sync, so it takes its figures from the new profile
        // and not from the case before.
        card->Setup(kBelt);
        EXPECT_EQ(number("CurrentLevel"), c.stored);
        EXPECT_EQ(number("MaxUnlockedLevel"), c.maxUnlocked);
        EXPECT_EQ(number("NextLockedLevelAccessLock"), belt.GetUpgradeInfo(c.maxUnlocked + 1).AccessLock);
        EXPECT_EQ(card->CurrentAction(), c.action);
        EXPECT_EQ(card->UpgradeBodyLockedBy(), c.lockedBy);
        EXPECT_EQ(text("FormattedEquippedDeltaAmmoValue"), c.ammoGain);
        EXPECT_EQ(text("FormattedEquippedDeltaMedValue"), c.medkitGain);
        // Only a lock by price asks for money; a lock by level or a full belt leaves the locked press doing nothing.
        card->BuyUpgradeLocked();
        StepSeconds(0.5f);
        EXPECT_EQ(IsShown("NotEnoughMoney"), c.lockedBy == LockedBy::Price);
        // Closes the popup, so the next case does not find it still open.
        if (IsShown("NotEnoughMoney")) Press("NotEnoughMoney/Left");
    }

    // The first purchase is reported as a purchase, every later one as an upgrade.
    services::Analytics::SetHarrowlogAnalyticsHost("http://127.0.0.1:1");  // nothing listens: the log shows what leaves
    framework::Debug::UseSettings({});
    LogCapture sent(ELogSeverity::Trace);
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    // Back to an unbought belt: the cases above leave it full, and the first purchase is what is
    // to be reported.
    host.ArsenalMut().Wear(kBelt) = 0;
    Await(Game::ProfileApi().SyncProfile());
    card->Setup(kBelt);
    Await(card->BuyUpgrade());
    StepSeconds(0.5f);
    ASSERT_EQ(Profile().Arsenal().Wear(kBelt), 1);
    EXPECT_EQ(sent.Take("arsenal_buy_equipment"), 1);
    // Take removes the entries that it counts, so the second purchase starts from an empty count,
    // and an event sent twice or under the wrong name shows in one of the four checks.
    EXPECT_EQ(sent.Take("arsenal_upgrade_equipment"), 0);
    card->Setup(kBelt);
    Await(card->BuyUpgrade());
    StepSeconds(0.5f);
    ASSERT_EQ(Profile().Arsenal().Wear(kBelt), 2);
    EXPECT_EQ(sent.Take("arsenal_buy_equipment"), 0);
    EXPECT_EQ(sent.Take("arsenal_upgrade_equipment"), 1);
    // The reports cannot be delivered, and the errors of those attempts are removed here, as the
    // fixture would fail on them. Their number is left open.
    Errors.Take("Couldn't connect to server");
}

TEST_F(ArsenalScreens, TheFirstLookIsFreeAndWorn) {
    // The player is not made rich first, because BecomeRich marks the free look as taken and this
    // test needs it unspent.
    Open(Lobby().SkinsWindow());
    Object& card = Shown("SkinCard").Parent()->Child(1);
    // The skin is read before the click, so the final check does not depend on what the list shows
    // later.
    const EntityType chosen = card.Require<SkinScrollButton>().Skin();
    Click(card);
    const ResourcesStore money = Profile().Resources();
    Press("TakeLook");
    Press("ConfirmLook/Right");

    EXPECT_TRUE(Profile().Stats().FreeSkinSelected());
    EXPECT_EQ(Profile().Characters().GetEquippedSkin(ESkinCategory::Body), chosen);
    // The look comes without payment: the soft money is what it was before the purchase was
    // confirmed.
    EXPECT_EQ(Profile().Resources().SoftMoney(), money.SoftMoney());
}

TEST_F(ArsenalScreens, OnlyALookThatTheServiceSoldIsReportedAndRingsItsSound) {
    BecomeRich();
    services::Analytics::SetHarrowlogAnalyticsHost("http://127.0.0.1:1");  // nothing listens: the log shows what leaves
    framework::Debug::UseSettings({});
    LogCapture sent(ELogSeverity::Trace);
    int rings = 0;
    const Trackable listener;
    Voice::Started().Connect(&listener, [&rings](const std::shared_ptr<const Voice>& voice) {
        // Adds 1 for each started voice whose clip name contains "purchase" and 0 for any other
        // sound, so clicks and window sounds do not count.
        rings += voice->Clip->Name.find("purchase") != std::string::npos;
    });
    Open(Lobby().SkinsWindow());
    Object& card = Shown("SkinCard").Parent()->Child(1);
    const EntityType chosen = card.Require<SkinScrollButton>().Skin();
    // The skin must not be owned yet, or the second half could not show a sale.
    ASSERT_FALSE(Profile().Characters().IsSkinBought(chosen));
    Click(card);

    // The cached money says the look can be paid; the service, whose money is gone, refuses it.
    PlayerProfile& stored = lobby_service::Game::LocalHostProfile();
    // There is no sync after this, so the client still offers to buy and the refusal has to come
    // from the service.
    stored.ResourcesMut().SoftMoneyMut(0);
    stored.ResourcesMut().HardMoneyMut(0);
    Press("BuyLook");
    StepSeconds(1);
    EXPECT_FALSE(Profile().Characters().IsSkinBought(chosen));
    EXPECT_EQ(sent.Take("purchase_ingame"), 0) << "no sale is reported";
    EXPECT_EQ(rings, 0);

    // With the money back on the service's side the same button succeeds, and the sale is reported
    // once and heard once.
    stored.ResourcesMut().SoftMoneyMut(500'000);
    stored.ResourcesMut().HardMoneyMut(5'000);
    Press("BuyLook");
    StepSeconds(1);
    EXPECT_TRUE(Profile().Characters().IsSkinBought(chosen));
    EXPECT_EQ(sent.Take("purchase_ingame"), 1);
    EXPECT_EQ(rings, 1);
    Errors.Take("Couldn't connect to server");
}

TEST_F(ArsenalScreens, OnlyTheBackArrowAsksBeforePuttingBackWhatIsTriedOn) {
    // Tells by the name of the current window's object whether the wardrobe is still in front.
    const auto inWardrobe = [] { return Lobby().CurrentWindow()->Owner().Name() == "SkinsWindow"; };
    const EntityType worn = Profile().Characters().GetEquippedSkin(ESkinCategory::Body);
    // Leaves by the Escape key or by the arrow on the screen, as the two are meant to behave
    // differently once something has been tried on.
    const auto back = [&](bool byEscape) {
        byEscape ? PressKey(Key::Escape) : Click("SkinsWindow/Back");
        StepSeconds(0.5f);
    };
    Open(Lobby().SkinsWindow());
    back(false);
    EXPECT_FALSE(inWardrobe()) << "nothing tried on, nothing to ask";

    Open(Lobby().SkinsWindow());
    Click(Shown("SkinCard").Parent()->Child(1));
    back(false);
    ASSERT_TRUE(IsShown("LeaveFitting"));
    // The left answer stays in the wardrobe with the look still on, so the next use of the arrow
    // has to ask again; the right answer leaves.
    Press("LeaveFitting/Left");
    EXPECT_TRUE(inWardrobe());
    back(false);
    Press("LeaveFitting/Right");
    EXPECT_FALSE(inWardrobe());
    EXPECT_FALSE(IsShown("LeaveFitting"));

    Open(Lobby().SkinsWindow());
    Click(Shown("SkinCard").Parent()->Child(1));
    back(true);
    EXPECT_FALSE(inWardrobe()) << "the back key goes at once";
    EXPECT_FALSE(IsShown("LeaveFitting"));
    // Nothing was bought, so the profile wears the same skin as at the start, whichever way the
    // player left.
    EXPECT_EQ(Profile().Characters().GetEquippedSkin(ESkinCategory::Body), worn);
}

TEST_F(ArsenalScreens, APickWaitsUntilTheHeroIsDressedAndTheListComesToThePickedCard) {
    BecomeRich();
    Open(Lobby().SkinsWindow());
    StepSeconds(2);  // the hero comes
    // The cards are fetched anew on every use, so no pointer is kept across steps in which the
    // list may change.
    const auto cards = [] { return Shown("SkinCard").Parent()->Children(); };
    const auto skinOf = [](const Object* card) { return card->Require<SkinScrollButton>().Skin(); };
    // Looks at what the hero model wears and not at the profile, since a skin that is tried on is
    // not equipped yet.
    const auto onHero = [] {
        return Lobby().MainHero3DModel().CurrentViewSkin.GetSkinTypeByCategory(ESkinCategory::Body);
    };

    // The second pick of one frame comes while the first, never worn before, is being put on, and is not taken.
    auto& window = static_cast<SkinsWindow&>(Lobby().SkinsWindow().GetInstance());
    // The window is called directly, with no step between the two picks, so both fall into one
    // frame, which clicks with a wait after them could not do.
    window.OnSelectSkin(skinOf(cards()[1]));
    window.OnSelectSkin(skinOf(cards()[2]));
    StepSeconds(0.5f);
    EXPECT_EQ(onHero(), skinOf(cards()[1]));
    // The refused card can be picked once the hero is dressed, so the earlier pick was dropped for
    // that moment only.
    Click(*cards()[2]);
    StepSeconds(0.5f);
    EXPECT_EQ(onHero(), skinOf(cards()[2]));

    // The list glides to the card picked, as far as it can: here all of them fit.
    const CustomScrollRect& list = *Shown("Skins").GetInChildren<CustomScrollRect>();
    Object& last = *cards().back();
    window.OnSelectSkin(skinOf(&last));
    StepSeconds(1);
    EXPECT_EQ(onHero(), skinOf(&last));
    // Items are numbered from 0, so the last card is the number of cards less one.
    EXPECT_EQ(list.CurrentItem(), static_cast<int>(cards().size()) - 1);

    // A tried-on part's price is the amount as it stands, straight after its currency.
    constexpr EntityType kAviator(0xD003);  // 9000 soft
    window.OnSelectSkin(kAviator);
    StepSeconds(0.5f);
    // The price is marked-up text: the currency's tag ends in a quote and a bracket, and the
    // amount follows without a space or a thousands separator.
    EXPECT_THAT(Shown("FittingPart").Require<BindableDataStore>().GetString("Price"), testing::EndsWith("\">9000"));
    EXPECT_THAT(TextOf("FittingPart"), testing::HasSubstr("9000")) << "the row shows what the part costs";
}

TEST_F(ArsenalScreens, TheWardrobeSellsAColourUnderColoursAndSaysWhyALockedSkinCannotBeBought) {
    PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
    profile.StatsMut().SetFreeSkinSelected(true);
    // An exact sum is given instead of calling BecomeRich: the remainder can be checked against
    // the price, and the player stays at level 1, which the locked skin at the end needs.
    profile.ResourcesMut().SoftMoneyMut(5'000);
    Await(Game::ProfileApi().SyncProfile());
    // Finds a card by its skin, wherever the list puts it. It throws when there is none, as a
    // reference cannot stand for a missing card.
    const auto card = [](EntityType skin) -> Object& {
        for (Object* each : Shown("SkinCard").Parent()->Children()) {
            if (each->Require<SkinScrollButton>().Skin() == skin) return *each;
        }
        throw std::runtime_error("no card of that skin");
    };
    const EntityType ranger(0xD000), rangerSlate(0xD040), arctic(0xD503);

    Open(Lobby().SkinsWindow());
    // The colours that are on sale at level 1 are listed under COLOURS.
    EXPECT_EQ(TextOf(card(ranger)), "Ranger|Worn");
    // The button switches the colours on and a second press switches them off again; the worn
    // Ranger is in the list both ways.
    Press("Variants");
    EXPECT_EQ(TextOf(card(ranger)), "Ranger|Worn");
    // The colour is asked for after the list has been switched. It costs 800, which leaves 4200 of
    // the 5000.
    Click(card(rangerSlate));
    Press("BuyLook");
    EXPECT_EQ(Profile().Characters().GetEquippedSkin(ESkinCategory::Body), rangerSlate);
    EXPECT_EQ(Profile().Resources().SoftMoney(), 5'000 - 800);
    Press("Variants");

    Press("PaintTab");
    Click(card(arctic));
    StepSeconds(0.5f);
    // The whole text of the actions is compared, so a button to buy beside the reason would fail
    // the test.
    EXPECT_EQ(TextOf("SkinsWindow/Actions"), "Opens at level 8");
}

TEST_F(ArsenalScreens, ALookIsLockedOnlyByAPartThatItsOwnPriceMakesTooDear) {
    PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
    profile.StatsMut().SetFreeSkinSelected(true);
    // With 1000 in hand, the parts at 500 and 600 can be paid one at a time but not as 1100
    // together, and the glasses at 1200 cannot be paid at all.
    profile.ResourcesMut().SoftMoneyMut(1'000);
    Await(Game::ProfileApi().SyncProfile());
    const EntityType bruno(0xD101), fieldCap(0xD221), aviators(0xD301);  // 500, 600 and 1200 soft
    Open(Lobby().SkinsWindow());
    StepSeconds(1);
    auto& window = static_cast<SkinsWindow&>(Lobby().SkinsWindow().GetInstance());
    // Opens the category first, as the pick is made within it, and then gives the hero time to put
    // the part on.
    const auto tryOn = [&](ESkinCategory category, EntityType skin) {
        window.SelectSkinSubcategory(static_cast<int>(category));
        window.OnSelectSkin(skin);
        StepSeconds(0.5f);
    };
    using enum SkinsWindow::EButtonState;
    tryOn(ESkinCategory::Heads, bruno);
    tryOn(ESkinCategory::Hats, fieldCap);
    // Both parts must still be unpaid; a bought one would no longer count towards the state of the
    // button.
    ASSERT_FALSE(Profile().Characters().IsSkinBought(bruno) || Profile().Characters().IsSkinBought(fieldCap));
    EXPECT_EQ(window.ActionButton(), Buy) << "each part alone can be paid, though not both together";
    tryOn(ESkinCategory::Glasses, aviators);
    EXPECT_EQ(window.ActionButton(), BuyLock);
}

TEST_F(ArsenalScreens, APaintShowsItsOwnPictureAndTheRifleInHandStaysPicturedAsItself) {
    BecomeRich();
    Press("Hub/Arsenal");
    // The Kestrel is bought so that the rifle in hand is not the starter, and a card that falls
    // back to the starter's picture would be noticed.
    Press("Rifles/Next");
    Press("BuyRifle");
    const EntityType kestrel = EntityType::GetRangedWeaponType(2);
    ASSERT_EQ(EquippedWeapon().Type(), kestrel);
    Open(Lobby().SkinsWindow());
    Press("PaintTab");

    Object& card = Shown("SkinCard").Parent()->Child(1);
    const EntityType paint = card.Require<SkinScrollButton>().Skin();
    // The tab must really list paints for weapons, or the comparison of pictures would be made
    // with a skin of another kind.
    ASSERT_TRUE(paint.IsSubCategory(ESkinCategory::Weapon));
    std::vector<std::string> pictures = PicturesUnder(card);
    const UIInfo& icons = UIInfo::Current();
    // The card shows the paint's own picture, the one that rewards and the shop show, whatever rifle is in hand.
    EXPECT_THAT(pictures, testing::Contains(icons.GetMobSkinIcon(paint).Address()));

    // The hub's card of the rifle in hand keeps the rifle's own picture whatever paint the hero carries it in.
    Click(card);
    Press("BuyLook");
    ASSERT_EQ(Profile().Characters().GetEquippedSkin(ESkinCategory::Weapon), paint);
    // Goes back one window at a time until the hub's rifle card shows, with at most three presses
    // so that the loop ends in any case.
    for (int window = 0; window < 3 && !IsShown("Hub/Rifle"); ++window) {
        PressKey(Key::Escape);
        StepSeconds(0.5f);
    }
    pictures = PicturesUnder(Shown("Hub/Rifle"));
    // The paint has been bought and is worn by now, so finding the plain rifle's picture shows
    // that the hub does not take over the paint's.
    EXPECT_THAT(pictures, testing::Contains(icons.GetWeaponIcon(kestrel, TypeWeaponIcon::Renderer).Address()));
}

TEST_F(ArsenalScreens, TheOtherRifleWindowsShowTheirRifle) {
    Open(Lobby().ArsenalWindowD());
    Press("TierWindow/RifleCard");
    EXPECT_THAT(TextOf("PreviewWindow/Showcase"), testing::HasSubstr("Wren"));

    // The loan exists in the window's data alone and is in no slot of the profile: the window must
    // show the 3 battles that it was given.
    const TempWeapon lent(WeaponItem(EntityType::GetRangedWeaponType(2), true), 3);
    Open(Lobby().ArsenalTempWeaponWindow(),
         ArsenalTempWeaponWindow::Data{ArsenalTempWeaponWindow::WindowState::Received, lent});
    EXPECT_THAT(TextOf("TempWeaponWindow/Offer"), testing::HasSubstr("3 more battles"));
}

TEST_F(ArsenalScreens, TheWorkbenchOffersWhatTheRiflesLevelsAllow) {
    using Action = ArsenalWeaponWindow::EProductAction;
    using LockedBy = ArsenalWeaponWindow::EProductLockedBy;
    BecomeRich();
    const WeaponItem starter = EquippedWeapon();
    const auto max = [&](EWeaponModule module) { return starter.GetMaxModuleLevel(module); };
    // Starts from a rifle with every module at level 0, so the cases set body and trigger and
    // nothing else differs between them.
    WeaponItem bare = starter;
    bare.SetModuleLevel(EWeaponModule::Body, 0);
    for (const EWeaponModule module : {EWeaponModule::Scope, EWeaponModule::Trigger, EWeaponModule::Barrel,
                                       EWeaponModule::Magazine, EWeaponModule::Stock})
        bare.SetModuleLevel(module, 0);
    // With a body of level 0 every other module already stands at its lock, which the second case
    // below relies on.
    ASSERT_TRUE(bare.IsAllModulesUpgradedToLock());
    // The first trigger level that waits for a better body than this one.
    const auto waitingAt = [&](uint8_t body) {
        WeaponItem probe = bare;
        probe.SetModuleLevel(EWeaponModule::Body, body);
        uint8_t level = 0;
        for (; !probe.IsModuleLocked(EWeaponModule::Trigger) && level < max(EWeaponModule::Trigger); ++level)
            probe.SetModuleLevel(EWeaponModule::Trigger, level + 1);
        return level;
    };

    // One state of the rifle and what the workbench should offer for it. The last field is the
    // chosen module; the trigger is the default, and the two cases about the body name it. Whether
    // the trigger is for sale is checked apart from the action, because it does not depend on the
    // chosen module.
    struct Case {
        const char* name;
        uint8_t body, trigger;
        Action action;
        LockedBy lockedBy;
        bool triggerForSale;
        EWeaponModule selected = EWeaponModule::Trigger;
    };
    const Case cases[] = {
        {"a trigger waiting for the body", 1, waitingAt(1), Action::None, LockedBy::Quality, waitingAt(1) <= 2},
        {"every module waiting for the body", 0, 0, Action::None, LockedBy::Price, true},
        {"a full trigger", max(EWeaponModule::Body), max(EWeaponModule::Trigger), Action::Maxed, LockedBy::MaxedWeapon,
         false},
        {"a trigger past the suggested levels", max(EWeaponModule::Body), 3, Action::Buy, LockedBy::Price, false},
        {"a full body", max(EWeaponModule::Body), 0, Action::Buy, LockedBy::Price, false},
        {"the body chosen", 1, 0, Action::Buy, LockedBy::Price, true, EWeaponModule::Body},
        {"the full body chosen", max(EWeaponModule::Body), 0, Action::Maxed, LockedBy::MaxedWeapon, false,
         EWeaponModule::Body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile& host = lobby_service::Game::LocalHostProfile();
        WeaponItem rifle = bare;
        rifle.SetModuleLevel(EWeaponModule::Body, c.body);
        rifle.SetModuleLevel(EWeaponModule::Trigger, c.trigger);
        // Stores the case's levels under the starter's own index, so the rifle in hand changes its
        // modules while it stays equipped.
        host.ArsenalMut().SetWeapon(starter.Index(), rifle.Data());
        Await(Game::ProfileApi().SyncProfile());
        Lobby().ArsenalWindow().Open();
        // The rifle is read after the sync, so the window gets the new levels; starter would still
        // carry the old ones.
        const WindowHandle opened = Lobby().ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{EquippedWeapon()});
        StepSeconds(0.5f);
        // The cast to a reference throws if another window has opened, so the checks cannot run on
        // the wrong one.
        auto& window = dynamic_cast<ArsenalWeaponWindow&>(*opened.Window());
        window.SelectModule(static_cast<int>(c.selected));
        StepSeconds(0.5f);
        EXPECT_EQ(window.CurrentAction(), c.action);
        EXPECT_EQ(window.UpgradeBodyLockedBy(), c.lockedBy);
        EXPECT_EQ(window.BuyModuleAvailable(static_cast<int>(EWeaponModule::Trigger)), c.triggerForSale);
    }

    // A full rifle offers nothing to pay, and a press sends nothing.
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    WeaponItem full = starter;
    full.MakeMaxed();
    host.ArsenalMut().SetWeapon(starter.Index(), full.Data());
    Await(Game::ProfileApi().SyncProfile());
    const WindowHandle opened = Lobby().ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{EquippedWeapon()});
    StepSeconds(0.5f);
    auto& window = dynamic_cast<ArsenalWeaponWindow&>(*opened.Window());
    EXPECT_EQ(window.CurrentAction(), Action::Maxed);
    EXPECT_TRUE(IsShown("UpgradeWindow/BodyModule/BodyMaxed"));
    const ResourcesStore money = Profile().Resources();
    // The purchase is called directly, as a full rifle may have no button to press. Money and
    // popup show that nothing was paid or asked for.
    Await(window.Upgrade());
    StepSeconds(0.5f);
    EXPECT_EQ(Profile().Resources(), money);
    EXPECT_FALSE(IsShown("NotEnoughMoney"));
}

TEST_F(ArsenalScreens, TheChosenBodyIsBoughtForMoneyOnceThePlayersLevelOpensIt) {
    PlayerProfile& host = lobby_service::Game::LocalHostProfile();
    // Money alone is given. The experience that BecomeRich adds would open the next body at once,
    // and the locked state could not be seen.
    host.ResourcesMut().SoftMoneyMut(500'000);
    Await(Game::ProfileApi().SyncProfile());
    const WeaponItem starter = EquippedWeapon();
    const ShootTypeInfo& info = starter.Type().RequiredInfo<ShootTypeInfo>();
    const int body = starter.Data().BodyLevel();
    const UpgradeLevelInfo& next = info.BodyLevels()[body + 1];
    ASSERT_GT(next.AccessLock, Profile().Stats().Level()) << "the next body must wait for a later level";

    Open(Lobby().ArsenalWeaponWindow(), ArsenalWeaponWindow::Data{starter});
    Press("BodyModule");
    auto& window = Shown("UpgradeWindow").Require<ArsenalWeaponWindow>();
    // The chosen body waits for the player's level and not for money: the button to buy is hidden,
    // and the text in its place names the level needed.
    EXPECT_EQ(window.CurrentAction(), ArsenalWeaponWindow::EProductAction::UpgradeLock);
    EXPECT_FALSE(IsShown("UpgradeWindow/BuyModule"));
    EXPECT_THAT(TextOf("UpgradeWindow/Locked"), testing::HasSubstr(std::to_string(next.AccessLock)));

    host.StatsMut().SetXp(1'000'000);
    Await(Game::ProfileApi().SyncProfile());
    // The window is already open while the profile changes, so it is told to read everything again
    // before the new state is checked.
    window.WindowRebindAll();
    StepSeconds(0.5f);
    EXPECT_EQ(window.CurrentAction(), ArsenalWeaponWindow::EProductAction::Buy);
    EXPECT_FALSE(window.BodyReadyUpgrade()) << "no cards are asked for a body sold for money";
    const uint32_t coins = Profile().Resources().SoftMoney();
    Press("BuyModule");
    // One level is gained and the price of that very level is paid, taken from the design before
    // the purchase.
    EXPECT_EQ(EquippedWeapon().Data().BodyLevel(), body + 1);
    EXPECT_EQ(Profile().Resources().SoftMoney(), coins - next.Price.Amount);
}

TEST_F(ArsenalScreens, AnUpgradePulseFlashesItsPictureAndEndsAtItsOwnScale) {
    Open(Lobby().ArsenalWeaponWindow(), ArsenalWeaponWindow::Data{EquippedWeapon()});
    Object& showcase = Shown("UpgradeWindow/Showcase");
    auto& pulse = showcase.Require<UI_WeaponUpgradeAnim>();
    const Image& flash = Shown("UpgradeWindow/Flash").Require<Image>();
    const Vec3 rest = showcase.LocalScale();
    // Setting the flag starts the pulse, and the animation clears it when it is done, which is
    // what ends the loop below.
    pulse.isStartUpdateEffect = true;
    float brightest = 0, largest = 0;
    float seconds = 0;
    // Takes the highest flash and the largest width over all steps, since the peak falls on no
    // known step. The limit of 2 seconds ends the loop if the flag is never cleared.
    for (; pulse.isStartUpdateEffect && seconds < 2; seconds += Time::Delta()) {
        Step();
        brightest = std::max(brightest, flash.EffectAmount());
        largest = std::max(largest, showcase.LocalScale().x);
    }
    // The pulse runs at 1.5 per second, so it lasts 1 / 1.5, about 0.67 seconds; the tolerance
    // allows for the length of a step.
    EXPECT_NEAR(seconds, 1 / 1.5f, 0.05f);
    EXPECT_GT(brightest, 0.9f) << "the amount runs up to 1 and the picture's material makes the flash of it";
    EXPECT_EQ(flash.EffectAmount(), 0);
    EXPECT_GT(largest, rest.x);
    // The scale must return exactly to where it began, or repeated upgrades would leave the
    // showcase a little larger or smaller each time.
    EXPECT_EQ(showcase.LocalScale(), rest);
}

TEST_F(ArsenalScreens, TheUpgradeLessonPointsOnlyAtARifleOfThePlayersOwn) {
    // The hub has sent the player on to pick a part.
    pve::WindowTutorSequencer::Internal::SetCounter("FirstUpgrade", 1, nullptr, "counter");
    const std::vector<WeaponItem> rifles = Profile().Arsenal().GetAllWeapons(false);
    // Takes the first rifle in the arsenal that has not been bought; the list contains such rifles
    // too, which the next line makes sure of.
    const auto foreign = std::ranges::find_if(rifles, [](WeaponItem rifle) { return !rifle.Data().IsBought(); });
    ASSERT_NE(foreign, rifles.end());

    Open(Lobby().ArsenalWeaponWindow(), ArsenalWeaponWindow::Data{EquippedWeapon()});
    EXPECT_TRUE(IsShown("UpgradeWindow/PickAPart"));
    // The lesson's counter is the same for both windows, so the rifle itself must be what hides
    // the hint.
    Open(Lobby().ArsenalWeaponWindow(), ArsenalWeaponWindow::Data{*foreign});
    EXPECT_FALSE(IsShown("UpgradeWindow/PickAPart"));
}

TEST_F(ArsenalScreens, TheUpgradeLessonLeavesThePartsToPickInView) {
    pve::WindowTutorSequencer::Internal::SetCounter("FirstUpgrade", 1, nullptr, "counter");
    const auto rectOf = [](std::string_view name) { return Shown(name).Require<RectTransform>().ScreenRect(); };
    for (const auto& [width, height] : {std::pair{1024, 600}, {1280, 720}, {1920, 1080}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        // The size is set before the window opens, so its layout is made for that screen and not
        // for the one before.
        Screen::SetSize(width, height);
        Open(Lobby().ArsenalWeaponWindow(), ArsenalWeaponWindow::Data{EquippedWeapon()});
        const Rect bubble = rectOf("UpgradeWindow/PickAPart");
        const Rect parts = rectOf("UpgradeWindow/Modules");
        // Two rectangles are apart when one ends before the other begins on either axis; edges
        // that touch count as apart. A bubble ending at x = 300 beside parts starting at 300
        // passes.
        const bool apart = bubble.Max().x <= parts.x || parts.Max().x <= bubble.x || bubble.Max().y <= parts.y ||
                           parts.Max().y <= bubble.y;
        EXPECT_TRUE(apart);
    }
}

TEST_F(ArsenalScreens, TheTierListLeadsWithTheLentRiflesAndOpensOnTheAskedTier) {
    const auto tierRifle = [](const std::vector<ArsenalWindowV3::Group>& groups) {
        return groups.back().Weapons.front();  // the last tier has no lent rifle in it
    };
    // The second pass keeps the profile of the first and adds one loan, so the differences between
    // the passes come from the lent group.
    for (const bool lent : {false, true}) {
        SCOPED_TRACE(lent ? "with a lent rifle" : "without a lent rifle");
        if (lent) {
            lobby_service::Game::LocalHostProfile().ArsenalMut().AddTempWeapon(TempWeaponRules().GetTempWeapon(0), 2);
            Await(Game::ProfileApi().SyncProfile());
        }
        const std::vector<ArsenalWindowV3::Group> groups = ArsenalWindowV3::ExtractWeapons();
        ASSERT_GE(groups.size(), 2u);
        // The lent group stands first when there is a loan and must be missing when there is none.
        EXPECT_EQ(groups.front().Key == ArsenalWindowV3::kTempGroupKey, lent);
        int tiers = 0;
        for (const auto& group : groups) {
            // Groups are filled up to an even size with a card that has no type: three rifles give
            // four entries, while four stay four. More than one empty card would be too many.
            EXPECT_EQ(group.Weapons.size() % 2, 0u) << "an odd group ends with an empty card";
            EXPECT_LE(std::ranges::count_if(group.Weapons, [](WeaponItem weapon) { return weapon.Type().IsNone(); }),
                      1);
            if (group.Key == ArsenalWindowV3::kTempGroupKey) continue;
            EXPECT_LT(group.Key, ArsenalWindowV3::kTempGroupKey);
            ++tiers;
        }
        if (lent) {
            const EntityType loan = groups.front().Weapons.front().Type();
            // The lent rifle must also stay in the list of its ordinary tier, whose key is the
            // tier's number less one. The group searched for has no weapons, so the search relies
            // on groups being compared by their key.
            const auto tier =
                std::find(groups.begin(), groups.end(),
                          ArsenalWindowV3::Group{groups.front().Weapons.front().Info()->TierNumber() - 1, {}});
            ASSERT_NE(tier, groups.end());
            EXPECT_TRUE(std::ranges::any_of(tier->Weapons, [&](WeaponItem weapon) { return weapon.Type() == loan; }));
        }

        const WindowHandle opened = Lobby().ArsenalWindowD().Open(tierRifle(groups));
        StepSeconds(0.5f);
        auto& window = dynamic_cast<ArsenalWindowV3&>(*opened.Window());
        // Groups are numbered from 0 in the order shown, so the last tier is tiers - 1, and a lent
        // group at the front moves it up by one.
        EXPECT_TRUE(window.IsSelectedGroup(tiers - 1 + (lent ? 1 : 0)));
        // The button names the first group in the strip: the lent one if there is a loan,
        // otherwise tier D.
        EXPECT_EQ(TextOf("TierWindow/TierButton"), lent ? "On loan" : "D") << "a tier is named by its letter";
        Press("TierWindow/Back");

        // The first tier, which comes to rest at the left edge with the next one beside it, is the marked one.
        const WindowHandle first = Lobby().ArsenalWindowD().Open(EquippedWeapon());
        StepSeconds(0.5f);
        EXPECT_TRUE(dynamic_cast<ArsenalWindowV3&>(*first.Window()).IsSelectedGroup(lent ? 1 : 0));
        Press("TierWindow/Back");
    }
}

TEST_F(ArsenalScreens, TheTierListsLentGroupFollowsTheLoanSlotsNotTheDesignOrder) {
    const auto& design = GDInfo::Current().Weapons().Types();
    // Gives a rifle's position in the design's own list, which is the order that the lent group
    // must not follow.
    const auto designPlace = [&](EntityType type) { return std::ranges::find(design, type.Info()) - design.begin(); };
    std::vector<EntityType> loans{TempWeaponRules().GetTempWeapon(0), TempWeaponRules().GetTempWeapon(1)};
    // Two different rifles are needed; with one rifle twice the order could not be seen.
    ASSERT_NE(loans[0], loans[1]);
    // The one that the design lists later goes into the first slot.
    std::ranges::sort(loans, std::greater<>(), designPlace);
    for (const EntityType loan : loans) lobby_service::Game::LocalHostProfile().ArsenalMut().AddTempWeapon(loan, 2);
    Await(Game::ProfileApi().SyncProfile());

    const std::vector<ArsenalWindowV3::Group> groups = ArsenalWindowV3::ExtractWeapons();
    ASSERT_FALSE(groups.empty());
    ASSERT_EQ(groups.front().Key, ArsenalWindowV3::kTempGroupKey);
    std::vector<EntityType> listed;
    for (const WeaponItem weapon : groups.front().Weapons) listed.push_back(weapon.Type());
    // Exactly two entries are expected: two loans are already an even number, so no empty card is
    // added.
    EXPECT_THAT(listed, testing::ElementsAre(loans[0], loans[1]));
}

TEST_F(ArsenalScreens, TheCardOfTheSkinTriedOnIsTheOneMarked) {
    Open(Lobby().SkinsWindow());
    // Collects all the marked cards instead of looking for one, so a second mark or a missing one
    // fails as well.
    const auto marked = [] {
        std::vector<EntityType> skins;
        for (const Object* card : Shown("SkinCard").Parent()->Children()) {
            if (card->Require<Selectable>().IsSelected()) skins.push_back(card->Require<SkinScrollButton>().Skin());
        }
        return skins;
    };
    // Nothing has been tried on yet, so the mark is on the skin that the profile wears.
    EXPECT_THAT(marked(), testing::ElementsAre(Profile().Characters().GetEquippedSkin(ESkinCategory::Body)));
    Object& card = Shown("SkinCard").Parent()->Child(1);
    Click(card);
    EXPECT_THAT(marked(), testing::ElementsAre(card.Require<SkinScrollButton>().Skin()));
    Press("HatTab");
    // On the hats' tab the mark belongs to the worn hat, as the body tried on before says nothing
    // about this category.
    EXPECT_THAT(marked(), testing::ElementsAre(Profile().Characters().GetEquippedSkin(ESkinCategory::Hats)));
}

}  // namespace
}  // namespace lobby_ui
