#pragma once

// The windows that show one rifle.

#include "lobby_ui/weapons/weapon_view_model.h"
#include "profile/stores/arsenal_store.h"
#include "ui/windows/ui_window.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace lobby_ui {

/// Swells its object and lights up some graphics, once each time that it is started.
class UI_WeaponUpgradeAnim final : public Component {
public:
    static void Describe(TypeBuilder<UI_WeaponUpgradeAnim>& type);

    /// From 0 to 1; the light is brightest halfway.
    void MaterialEffect(float value);

    void Start() override;
    void Update() override;

    float effectSpeed = 1.5f;  // pulses a second
    float scaleAmount = 0.1f;  // growth a second
    Handle<RectTransform> rectTransform;
    bool isStartUpdateEffect = false;
    float effectAmount = 0;
    Vec2 savedScale{1, 1};
    std::vector<Handle<Image>> objectsForMaterialAnimate;
};

/// The workbench: previews and buys the next level of a rifle's body and modules.
class ArsenalWeaponWindow final : public UIWindow {
public:
    using EProductAction = WeaponViewModel::EProductAction;
    using EProductLockedBy = WeaponViewModel::EProductLockedBy;

    struct Data {
        bool operator==(const Data&) const = default;

        WeaponItem Weapon;
        bool IsCoreGame = false;  // opened inside a battle
    };

    static void Describe(TypeBuilder<ArsenalWeaponWindow>& type);

    ArsenalWeaponWindow() { MakeBindUnready(); }

    EProductLockedBy UpgradeBodyLockedBy() const;
    EProductAction CurrentAction() const;
    /// The chosen module waits for a body level that the player may buy.
    bool BodyReadyUpgrade() const;
    bool BuyModuleAvailable(int module) const;

    void SelectModule(int moduleIndex);
    /// Previews the body `level` steps on, all modules back at 0; the rebind that follows previews the chosen module.
    void SelectNextQualityLevel(int level);
    Task<> BuyModule();
    Task<> Upgrade();
    Task<> UpgradeCards();
    void UpgradeLocked();
    void PlayUpgradeEffect();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;

private:
    /// Whatever the answer, the window shows the profile as it now is.
    void OnProfileReply(EMessageStatus) { WindowRebindAll(); }
    const ShootTypeInfo& WeaponInfo() const { return _weaponItem.Type().RequiredInfo<ShootTypeInfo>(); }
    bool CanPayUpgradePrice() const { return CanPayForWeapon(_upgradeMoneyPrice, _weaponItem.Type()); }
    bool IsAccessLocked() const { return _viewModel->LevelLocked() || _viewModel->RankLocked(); }
    /// The currency that the offered step is shown in.
    EResource ShownCurrency() const;
    /// The chosen module waits for a better body.
    bool IsSelectedLocked() const { return _weaponItem.IsModuleLocked(_selectedModule); }
    void OfferNextStep();
    Task<> BuyLevel(std::string purchaseId, EWeaponModule module, Price price, bool useCards);

    Handle<WeaponViewModel> _viewModel;
    Handle<Object> _upgradeParticle;
    Handle<UI_WeaponUpgradeAnim> _upgradePulse;

    EWeaponModule _selectedModule = EWeaponModule::Trigger;
    WeaponItem _weaponItem;
    Price _upgradeMoneyPrice;
    bool _isCoreGame = false;
    // A second press before the reply is refused: it sent a second upgrade, which the player paid for unasked.
    PurchaseGate _gate;
};

/// A lent rifle: for how many battles it stays, and the offer to keep it longer.
class ArsenalTempWeaponWindow final : public UIWindow {
public:
    enum class WindowState : uint8_t { Preview, Received, Discard };

    struct Data {
        bool operator==(const Data&) const = default;

        WindowState State = WindowState::Preview;
        TempWeapon Weapon;
        /// A loan that a reward holds: how many battles it lasts is drawn only when it is granted, so the weapon's
        /// use count means nothing yet and the window tells the tier's range instead.
        /// Mends a wrong count of battles, and a prolonging that would buy the loan, on a loan not yet granted.
        bool Offered = false;
    };

    static void Describe(TypeBuilder<ArsenalTempWeaponWindow>& type);

    ArsenalTempWeaponWindow() { MakeBindUnready(); }

    bool IsCanProlong() const;
    Task<> ProlongAndEquipTempWeapon();
    void GoToArsenal();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;

private:
    Price ProlongCost() const { return ProlongPriceAfter(_tempWeapon.ProlongCount); }

    /// Shows the loan on the panel, and turns the rifle back to face the player once it stands there.
    Task<> SetUpPanel();

    Handle<WeaponViewModel> _weaponView;
    WindowState _windowState = WindowState::Preview;
    TempWeapon _tempWeapon;
    bool _offered = false;
    // A second press before the reply is refused: it sent a second prolonging, which the player paid for unasked.
    PurchaseGate _gate;
};

/// A rifle to look at, with its figures and perks.
class ArsenalPreviewWindow final : public UIWindow {
public:
    struct Data {
        bool operator==(const Data&) const = default;

        WeaponItem Weapon;
        bool IsBuffInfo = false;  // the player asked about its perks
    };

    static void Describe(TypeBuilder<ArsenalPreviewWindow>& type);

    void Show(bool fromHistory) override;

private:
    Task<> ShowWeapon();

    Handle<WeaponViewModel> _viewModel;
    WeaponItem _weaponItem;
    bool _isBuffInfo = false;
};

}  // namespace lobby_ui
