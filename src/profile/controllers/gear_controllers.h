#pragma once

// The controllers that sell and equip what a player takes into battle.

#include "profile/requests/controller_base.h"

namespace services {
class Agent;
}

namespace profile {

/// Base of the controllers that count their sales in the server's metrics.
class SellingController : public ControllerBase {
public:
    /// The agent may be null.
    SellingController(RequestContext context, Agent* stovelog)
        : ControllerBase(std::move(context)), _stovelog(stovelog) {}

protected:
    void CountSale(std::string_view counter) const;

private:
    Agent* _stovelog;
};

/// Sells consumables.
class ResourcesController final : public SellingController {
public:
    using SellingController::SellingController;

    /// What a pack holds above the cap is lost.
    ApiResponse BuyConsumable(EntityType consumablePackType);
    /// Throws for a kind that is no consumable.
    int GetValue(BuffKind kind) const;
    void AddValue(BuffKind kind, int value);
};

/// Sells weapons, their upgrades, armour, and more battles with a temporary weapon.
class ArsenalController final : public SellingController {
public:
    using SellingController::SellingController;

    /// With `useCards` it only unlocks the weapon; without, it buys it and takes it in hand.
    ApiResponse BuyWeapon(EntityType weapon, bool useCards);
    /// The price's own currency says whether cards are paid; `useCards` is not consulted.
    ApiResponse UpgradeWeaponModule(EntityType weaponType, EWeaponModule moduleIndex, bool useCards);
    /// The next level of a piece of armour or a belt.
    ApiResponse BuyWear(EntityType wear);
    ApiResponse ProlongTempWeapon(EntityType weaponId, uint8_t startedProlongCount, bool isEquip);

private:
    /// What a lock is compared with.
    int Standing(bool byRank) const { return byRank ? Stats().Rank() : Stats().Level(); }
};

/// The character's weapon and skins.
class CharacterController final : public ControllerBase {
public:
    using ControllerBase::ControllerBase;

    ApiResponse EquipWeapon(uint8_t index);
    /// Free, and without locks, until the first skins have been chosen.
    ApiResponse BuySkin(EntityType skin, bool useCards);
    ApiResponse EquipSkin(EntityType skin);

    // Armour is always worn, and perks come with the gear.
    ApiResponse EquipWear(EntityType) { return {}; }
    ApiResponse ResetAllPerks() { return EMessageStatus::Locked; }
    ApiResponse UpgradePerk(uint8_t /*index*/) { return EMessageStatus::Locked; }
};

}  // namespace profile
