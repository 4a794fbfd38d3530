#pragma once

#include "framework/audio/audio_item.h"
#include "gamedata/weapons/weapon_info.h"
#include "gamedata/weapons/weapon_item.h"
#include "gamedata/weapons/weapons_section.h"
#include "lobby_ui/weapons/purchases.h"
#include "lobby_ui/weapons/weapon_3d_model.h"
#include "pve/triggers/trigger_base.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/boxed.h"
#include "ui/binding/collection.h"
#include "ui/binding/delta_prop.h"

namespace lobby_ui {

class CommonUIManager;

bool CanPayForWeapon(Price price, EntityType weapon);
/// The lending rules of the player's tier.
const WeaponsGdInfoSection::PerTierData& TempWeaponRules();
Price ProlongPriceAfter(int prolongCount);
/// The amount and the currency's key.
TextParams PriceParams(Price price);

/// One rifle as the lobby shows it, on a card or a large panel: its figures, locks and prices, and its buttons.
/// Its binders wait until it has been given a rifle.
class WeaponViewModel final : public APropertyBindableBehaviour, public pve::IEntityTypeTriggerable {
public:
    enum class EProductAction : uint8_t { Buy, BuyLock, Upgrade, UpgradeLock, TempWeapon, Maxed, None };
    enum class EProductLockedBy : uint8_t {
        Price,
        Rank,
        Level,
        MaxedWeapon,
        NeedModules,
        UseLeft,
        Quality,
        Cards,
        None
    };
    enum class AvailableState : uint8_t { Available, LockByRankOrLevelOrCards, NeedLoad, Empty };

    static constexpr int kStoredUseCount = -1;

    static void Describe(TypeBuilder<WeaponViewModel>& type);

    WeaponViewModel() { MakeBindUnready(); }

    // What it shows
    void SetItem(gamedata::WeaponItem item, bool asTemp = false, int useCount = kStoredUseCount);
    Task<> SetItemWithModel(gamedata::WeaponItem item, bool asTemp = false, int useCount = kStoredUseCount);
    /// The bars show the way from its own figures to that rifle's.
    void SetNextItem(gamedata::WeaponItem next);
    void SetUpgradeToNextItem(EWeaponModule module);
    void UpdateSelected(gamedata::WeaponItem selected);
    static gamedata::WeaponItem GetArsenalItem(gamedata::WeaponItem item);
    gamedata::WeaponItem WeaponItem() const { return _item; }
    EntityType Type() const { return _item.Type(); }
    /// So that a lesson's trigger inside the card fires for this weapon alone.
    EntityType GetEntityType() const override { return _item.Type(); }
    CommonUIManager& Manager() const;
    void MakeBindReadyAndRebindAll() override;
    void MakeBindReadyAndRebindAllBase() { APropertyBindableBehaviour::MakeBindReadyAndRebindAll(); }

    // The model
    lobby_ui::Weapon3DModel* Weapon3DModel() const { return _weapon3DModel; }
    Task<> SetModel();
    void ResetModel();
    void ResetWeapon3DRotation();

    // Prices
    /// Of the next body level; the rifle's own price when it is not bought or has no further level.
    Price StarUpPrice() const;
    /// Of the first later body level that is priced in cards; zero when there is none.
    Price CardsStarUpPrice() const;
    int CardsCount() const;
    float CardsStarUpProgress() const;
    bool IsEnoughCards() const { return CanPayForWeapon(CardsStarUpPrice(), Type()); }
    bool AnyModuleCanBeUpgrade() const;
    bool BodyReadyUpgrade() const;
    bool IsCanProlong() const;

    /// The rarity that its card shows: a rifle on loan reads as common.
    ERarity ShownRarity() const { return _item.IsTemp() ? ERarity::Common : Info().Rarity; }

    // Locks and states
    bool IsBought() const { return _item.Data().IsBought(); }
    bool IsCurrentItemEquipped() const;
    /// The level or rank that the next body level asks for.
    int AccessLock() const { return Info().BodyLevels()[_item.Data().BodyLevel() + 1].AccessLock; }
    bool RankLocked() const;
    bool LevelLocked() const;
    bool CardsLocked() const { return Info().CardsToUnlock() != 0 && _item.Data().CardsLocked(); }
    EProductLockedBy UpgradeBodyLockedBy() const;
    EProductAction CurrentAction() const;
    AvailableState Available() const;

    // Figures
    std::string PowerString() const;
    std::string HeadDamageBonusString() const;
    int WeaponLevel() const;

    // Buttons
    Task<> EquipWeapon();
    Task<> BuyWeapon();
    Task<> BuyWeaponByCards();
    void BuyWeaponLocked();
    void UpgradeWeapon();
    Task<> ProlongTempWeapon() { return Prolong(false); }
    Task<> ProlongAndEquipTempWeapon() { return Prolong(true); }
    void OpenPreviewWindow(bool isBuffInfo);
    void OnLoadButtonClick();

    void Awake() override;
    void Update() override;

    AudioItem OnBuySound, OnEquipSound, OnUpgradeSound;
    Callback<gamedata::WeaponItem> OnSelectAction;
    bool IsSelected = false;

private:
    static void DescribePrices(TypeBuilder<WeaponViewModel>& type);
    static void DescribeStates(TypeBuilder<WeaponViewModel>& type);
    static void DescribeFigures(TypeBuilder<WeaponViewModel>& type);
    static void DescribeLooks(TypeBuilder<WeaponViewModel>& type);

    const ShootTypeInfo& Info() const {
        return _itemTypeInfo && _itemTypeInfo->Type() == Type() ? *_itemTypeInfo : Type().RequiredInfo<ShootTypeInfo>();
    }
    void FindInTempSlots(gamedata::WeaponItem item);
    template <auto stat, auto best>
    DeltaProp Bar() const;
    Task<> Buy(std::string purchaseId, Price price, bool useCards);
    Task<> Prolong(bool isEquip);
    Task<> Download();
    float BundleSize() const;

    Handle<lobby_ui::Weapon3DModel> _weapon3DModel;
    bool _grabArsenalItems = true;  // shows the arsenal's copy of what it is given
    bool _revertDeltas = false;
    bool _useOnly2D = false;

    gamedata::WeaponItem _item;
    WeaponStats _itemStats, _nextItemStats, _maxItemStats;
    uint8_t _storeWeaponIndex = 0;
    const ShootTypeInfo* _itemTypeInfo = nullptr;  // of the last item that was not empty
    bool _isTempWeapon = false;
    uint8_t _tempWeaponUsesCount = 0;
    uint8_t _tempWeaponProlongCount = 0;
    int64_t _downloadSize = -1;  // bytes; -1 until it is known
    float _downloadProgress = 0;
    Task<> _downloadTask;
    Handle<CommonUIManager> _uiManager;  // the windows' manager above it, when it was made there
    // A second press before the reply is refused: it sent a second purchase, which the player paid for unasked.
    PurchaseGate _gate;
};

}  // namespace lobby_ui
