#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "framework/audio/audio_item.h"
#include "lobby_ui/gear/perk_view_model.h"
#include "lobby_ui/weapons/purchases.h"
#include "ui/binding/delta_prop.h"

namespace ui {
class CustomScrollRect;
}

namespace lobby_ui {

class OrbitRotateDragPanel;

/// Sounds and reports the level of that piece that has just been bought.
void CelebrateWearUpgrade(const EquipmentInfo& info, const AudioItem& firstSound, const AudioItem& laterSound,
                          const Component& caller);

/// A piece of armour or a belt, on a card or a large panel: what it gives now and after the next upgrade.
class EquipmentViewModel final : public APropertyBindableBehaviour {
public:
    using UpgradeInfo = EquipmentInfo::UpgradeInfo;

    enum class EProductAction : uint8_t { Buy, BuyLock, Upgrade, UpgradeLock, Maxed };
    enum class EProductLockedBy : uint8_t { Price, Rank, Level, Maxed };

    static void Describe(TypeBuilder<EquipmentViewModel>& type);

    EquipmentViewModel() { MakeBindUnready(); }

    void Setup(EntityType equipment);
    void UpdateSelected(EntityType selectedItem);
    /// The piece shown.
    EntityType Item() const { return _equipment; }
    Task<> Load3DModel();
    void ResetWeapon3DRotation();

    EWear Kind() const { return _equipment.GetSubCategory<EWear>(); }
    bool IsArmorMaxLevel() const { return Info().IsMaxUpgrade(_currentPiece.UpgradeLevel()); }
    EProductAction CurrentAction() const;
    EProductLockedBy UpgradeBodyLockedBy() const;
    EProductLockedBy MaxLockedLevelLockBy() const;

    Task<> BuyUpgrade();
    void BuyUpgradeLocked();
    Task<> EquipWear();

    void Update() override;

    AudioItem OnBuySound, OnEquipSound, OnUpgradeSound;
    Callback<EntityType> OnSelectAction;
    bool IsSelected = false;

private:
    using Figure = int UpgradeInfo::*;

    static void DescribeLevels(TypeBuilder<EquipmentViewModel>& type);
    static void DescribeFigures(TypeBuilder<EquipmentViewModel>& type);

    /// Throws before the first set-up.
    const EquipmentInfo& Info() const {
        return _equipmentInfo ? *_equipmentInfo : _equipment.RequiredInfo<EquipmentInfo>();
    }
    Price NextPrice() const { return Info().GetUpgradePrice(_nextPiece); }
    /// `Price` when the player has come far enough for that upgrade.
    EProductLockedBy LockOf(const UpgradeInfo& upgrade) const;
    /// Belts have no pictures by level.
    Sprite IconAt(const UpgradeInfo& upgrade) const;
    /// Of the piece of this kind that the player wears; 0 for none.
    int EquippedEquipment(Figure figure) const;
    int EquippedEquipmentArmor() const { return EquippedEquipment(&UpgradeInfo::Armor); }
    int EquippedEquipmentArmorBelt() const { return EquippedEquipment(&UpgradeInfo::Armor); }
    int EquippedEquipmentAmmo() const { return EquippedEquipment(&UpgradeInfo::Ammo); }
    int EquippedEquipmentMedkits() const { return EquippedEquipment(&UpgradeInfo::Medkits); }
    int GainOverEquipped() const { return _currentPiece.Armor - EquippedEquipmentArmor(); }
    template <Figure figure>
    int Gain() const {
        return _nextPiece.*figure - _currentPiece.*figure;
    }
    DeltaProp Bar(Figure figure, int from, const UpgradeInfo& to) const;

    Handle<CustomScrollRect> _srollEquipment;  // eased back to its start
    float _smoothSpeed = 0;
    bool _useOnly2D = false;  // not read here: the card has no model of its own to leave out
    Handle<OrbitRotateDragPanel> _orbitDragPanel;
    Handle<PerkViewModel> _perkViewModel;
    Handle<BeltPerksViewModel> _beltPerskViewModel;

    EntityType _equipment;
    const EquipmentInfo* _equipmentInfo = nullptr;  // of _equipment
    UpgradeInfo _currentPiece, _nextPiece, _maxPiece;
    UpgradeInfo _maxUnlockedPiece;  // the highest that the player's level allows
    UpgradeInfo _nextLockedPiece;   // the one after that
    // A second press before the reply is refused: it sent a second upgrade, which the player paid for unasked.
    PurchaseGate _gate;
};

}  // namespace lobby_ui
