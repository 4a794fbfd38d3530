#include <gmock/gmock.h>

#include "battle/mobs/mob_data.h"
#include "core/entities/entity_extensions.h"
#include "core/game/state_manager.h"
#include "gamedata/design_data.h"
#include "hud/screen/local_battle.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/skins/skin_scroll_button.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "scene/camera/player_controller.h"
#include "support/client_boot/offline_game.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

class ArsenalScreens : public boot::OfflineGame {
public:
    ArsenalScreens() { BootToLobby(); }

    static const PlayerProfile& Profile() { return Game::ProfileCache(); }
    static MetaGameView& Lobby() { return MetaGameView::Current(); }

    void BecomeRich() {
        PlayerProfile& profile = lobby_service::Game::LocalHostProfile();
        profile.StatsMut().SetXp(1'000'000);
        profile.StatsMut().SetFreeSkinSelected(true);
        profile.ResourcesMut().SetSoftMoney(500'000);
        profile.ResourcesMut().SetHardMoney(5'000);
        Await(Game::ProfileApi().SyncProfile());
    }
    void Open(WindowOpener& window, Boxed data = {}) {
        window.Open(std::move(data));
        StepSeconds(0.5f);
    }
    void Press(std::string_view name) {
        Click(name);
        StepSeconds(0.5f);
    }
};

TEST_F(ArsenalScreens, WhatIsBoughtStaysAfterARestartAndIsCarriedIntoTheNextBattle) {
    BecomeRich();
    const int armour = PlayerArmor();
    const WeaponItem starter = EquippedWeapon();
    Press("Hub/Arsenal");
    Press("Rifles/Next");
    Press("BuyRifle");
    const EntityType bought = EquippedWeapon().Type();
    EXPECT_NE(bought, starter.Type());
    Press("Rifles/Previous");
    Press("EquipRifle");
    EXPECT_EQ(EquippedWeapon(), starter);
    Press("Rifles/Next");
    Press("EquipRifle");
    Press("UpgradeRifle");
    Press("BodyModule");
    Press("UpgradeBody");
    Press("UpgradeWindow/Back");

    Press("EquipmentTab");
    Press("Equipment/Next");
    Press("UpgradeGear");
    for (int piece = 0; piece < 4; ++piece) Press("Equipment/Next");
    Press("UpgradeGear");

    Open(Lobby().SkinsWindow());
    Click(Shown("SkinCard").Parent()->Child(1));
    Press("BuyLook");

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
    ASSERT_TRUE(StepUntil([&] {
        const auto* controller = hud::LocalWorld().MainPlayerController();
        return (pawn = controller ? TryGetComponent<battle::MobData>(controller->Pawn()) : nullptr) != nullptr;
    }));
    EXPECT_EQ(pawn->GetItemInHand.Type(), bought);
    EXPECT_EQ(pawn->Skin.BodySkin, 1);
    EXPECT_EQ(pawn->Stats.MaxArmor(), boughtArmour);
}

TEST_F(ArsenalScreens, ADoubleClickBuysOneModuleLevel) {
    BecomeRich();
    Open(Lobby().ArsenalWindow());
    EXPECT_FALSE(Shown("Stage").GetInChildren<Weapon3DModel>()->IsUpdating());
    Press("UpgradeRifle");
    const WeaponItem before = EquippedWeapon();
    const uint32_t coins = Profile().Resources().SoftMoney();

    const Vec2 button = MiddleOf(Shown("BuyModule"));
    ClickAt(button);
    StepSeconds(0.22f);
    ClickAt(button);
    StepSeconds(0.5f);

    EXPECT_EQ(EquippedWeapon().Data().TriggerLevel(), before.Data().TriggerLevel() + 1);
    EXPECT_EQ(Profile().Resources().SoftMoney(),
              coins - before.CalculateUpgradePrice(GDInfo::Current(), EWeaponModule::Trigger).Amount);
    EXPECT_FALSE(IsShown("NotEnoughMoney"));
}

TEST_F(ArsenalScreens, AFilterNarrowsTheListWhenItsPanelCloses) {
    Open(Lobby().ArsenalWindow());
    Press("Rifles/Next");
    Press("Rifles/Filter");
    Press("Flags/Flag");
    Press("ApplyFilter");
    EXPECT_EQ(Shown("Rifles/Cards").GetAllInChildren<WeaponViewModel>().size(), 1u);
    EXPECT_THAT(TextOf("Rifles/Showcase"), testing::HasSubstr("Wren"));
}

TEST_F(ArsenalScreens, ALoanIsProlongedForItsPrice) {
    BecomeRich();
    const EntityType rifle = TempWeaponRules().GetTempWeapon(0);
    const uint8_t slot = lobby_service::Game::LocalHostProfile().ArsenalMut().AddTempWeapon(rifle, 1);
    Await(Game::ProfileApi().SyncProfile());
    const ResourcesStore money = Profile().Resources();
    Open(Lobby().ArsenalTempWeaponWindow(),
         ArsenalTempWeaponWindow::Data{.Weapon = Profile().Arsenal().GetTempWeapon(slot)});
    Press("Prolong");

    EXPECT_EQ(EquippedWeapon().Type(), rifle);
    EXPECT_GT(Profile().Arsenal().TryGetTempWeapon(rifle).value().UseCount(), 1);
    EXPECT_NE(Profile().Resources(), money);
    Press("ToArsenal");
    EXPECT_THAT(TextOf("Rifles/Showcase"), testing::HasSubstr("Battles left"));
}

TEST_F(ArsenalScreens, SuppliesAreBoughtUntilTheMoneyRunsOut) {
    Open(Lobby().ArsenalWindow());
    Press("SuppliesTab");
    const int rounds = Profile().Resources().ConsumableAmmoKit();
    for (int packs = 0; packs < 100 && IsShown("BuyPack"); ++packs) Press("BuyPack");
    EXPECT_GT(Profile().Resources().ConsumableAmmoKit(), rounds);

    const ResourcesStore left = Profile().Resources();
    Press("BuyPackLocked");
    EXPECT_TRUE(IsShown("NotEnoughMoney"));
    EXPECT_EQ(Profile().Resources(), left);
}

TEST_F(ArsenalScreens, NoPieceIsChosenAtFirstAndOwnedArmourIsNotSoldAgain) {
    Open(Lobby().ArsenalWindow());
    Press("EquipmentTab");
    EXPECT_FALSE(IsShown("Equipment/Piece"));
    for (int piece = 0; piece < 5; ++piece) Press("Equipment/Next");
    EXPECT_THAT(TextOf("Equipment/Showcase"), testing::HasSubstr("Field Belt"));

    Press("ToArmour");
    const ArsenalStore owned = Profile().Arsenal();
    Press("ArmourCard");
    EXPECT_EQ(Profile().Arsenal(), owned);
    EXPECT_FALSE(IsShown("NotEnoughMoney"));

    // Nor is a piece that the player's level does not reach yet: its click asks for nothing.
    Object* locked = nullptr;
    Shown("ArmorWindow")
        .Visit(
            [&](Object& card) {
                auto* row = card.Get<BindableDataStore>();
                if (!locked && card.Name() == "ArmourCard" && row && row->GetBoolean("IsLocked")) locked = &card;
            },
            false);
    ASSERT_NE(locked, nullptr);
    const ResourcesStore money = Profile().Resources();
    Click(*locked);
    StepSeconds(0.5f);
    EXPECT_EQ(Profile().Arsenal(), owned);
    EXPECT_EQ(Profile().Resources(), money);
    EXPECT_FALSE(IsShown("NotEnoughMoney"));
}

TEST_F(ArsenalScreens, TheFirstLookIsFreeAndWorn) {
    Open(Lobby().SkinsWindow());
    Object& card = Shown("SkinCard").Parent()->Child(1);
    const EntityType chosen = card.Require<SkinScrollButton>().Skin();
    Click(card);
    const ResourcesStore money = Profile().Resources();
    Press("TakeLook");
    Press("ConfirmLook/Right");

    EXPECT_TRUE(Profile().Stats().FreeSkinSelected());
    EXPECT_EQ(Profile().Characters().GetEquippedSkin(ESkinCategory::Body), chosen);
    EXPECT_EQ(Profile().Resources().SoftMoney(), money.SoftMoney());
}

TEST_F(ArsenalScreens, TheOtherRifleWindowsShowTheirRifle) {
    Open(Lobby().ArsenalWindowD());
    Press("TierWindow/RifleCard");
    EXPECT_THAT(TextOf("PreviewWindow/Showcase"), testing::HasSubstr("Wren"));

    const TempWeapon lent(WeaponItem(EntityType::GetRangedWeaponType(2), true), 3);
    Open(Lobby().ArsenalTempWeaponWindow(),
         ArsenalTempWeaponWindow::Data{ArsenalTempWeaponWindow::WindowState::Received, lent});
    EXPECT_THAT(TextOf("TempWeaponWindow/Offer"), testing::HasSubstr("3 more battles"));
}

}  // namespace
}  // namespace lobby_ui
