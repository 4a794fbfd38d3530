/*
 * Keeps the player's balances and decides whether a price can be met. Payments check the balance
 * first and then go through TryChange, whose setters clamp the result to the range of each
 * resource. Card prices are worked out from the arsenal or character store passed in, since cards
 * are not held here. Loading fills the fields directly and then sends the capped ones through
 * their setters again.
 */
#include "profile/stores/resources_store.h"

#include "framework/util/math_utils.h"
#include "gamedata/gear/consumable_info.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/weapons/weapon_info.h"
#include "profile/stores/arsenal_store.h"
#include "profile/stores/characters_store.h"

namespace profile {

uint16_t ResourcesStore::GetConsumableCount(BuffKind kind) const {
    switch (kind) {
        case BuffKind::Medkit: return _consumableMedKit;
        case BuffKind::ExplosiveAmmo: return _consumableAmmoKit;
        case BuffKind::Drones: return _consumableDrone;
        default: return 0;
    }
}

uint32_t ResourcesStore::Balance(ECurrency type) const {
    switch (type) {
        case ECurrency::MoneySoft: return _softMoney;
        case ECurrency::MoneyHard: return _hardMoney;
        case ECurrency::PointsQuality: return _qualityPoints;
        case ECurrency::PointsPerk: return _perkPoints;
        // Throwing keeps an unsupported currency from passing as an empty balance. The card
        // currencies end here too, so callers must sort them out first.
        default: throw std::out_of_range("The resources store does not hold this currency (type)");
    }
}

// The sums are made in 64 bits, so a negative change goes below zero instead of wrapping, and the
// setter then stops it at 0. True means that the resource is kept here, not that the whole change
// fitted: 8,999,990 soft money plus 20 becomes 9,000,000 and still returns true.
bool ResourcesStore::TryChange(EResource type, int64_t change) {
    switch (type) {
        case EResource::MoneySoft: SoftMoneyMut(_softMoney + change); break;
        case EResource::MoneyHard: HardMoneyMut(_hardMoney + change); break;
        case EResource::PointsQuality: QualityPointsMut(_qualityPoints + change); break;
        case EResource::PointsPerk: PerkPointsMut(_perkPoints + change); break;
        case EResource::ConsumableMedKit: ConsumableMedKitMut(_consumableMedKit + change); break;
        case EResource::ConsumablePiercingAmmo: ConsumableAmmoKitMut(_consumableAmmoKit + change); break;
        case EResource::ConsumableDrones: ConsumableDroneMut(_consumableDrone + change); break;
        default: return false;
    }
    return true;
}

bool ResourcesStore::CanPayPrice(Price price) const {
    // The weapon card test must stay on the left, because Balance throws for that currency.
    return price.Currency != ECurrency::CardsWeapon && Balance(price.Currency) >= price.Amount;
}

bool ResourcesStore::CanPayPrice(Price price, EntityType weaponId, const ArsenalStore& arsenalStore) const {
    if (price.Currency != ECurrency::CardsWeapon) return CanPayPrice(price);
    const int pooled = arsenalStore.ComputeCardsForTier(weaponId.RequiredInfo<ShootTypeInfo>().Tier);
    // The weapon's own cards and the pool for its tier count together: 3 cards and a pool of 5
    // meet a price of 8. The comparison by std::cmp_greater_equal stays right when signed and
    // unsigned numbers meet.
    return std::cmp_greater_equal(arsenalStore.Weapon(weaponId.Element()).Cards() + pooled, price.Amount);
}

bool ResourcesStore::CanPayPrice(Price price, EntityType skinId, const CharactersStore& charactersStore) const {
    if (price.Currency != ECurrency::CardsSkin) return CanPayPrice(price);
    return charactersStore.GetSkinData(skinId).SkinCardsCount() >= price.Amount;
}

bool ResourcesStore::TrySpend(Price price) {
    // The balance test has to come first: TryChange would clamp an overdraft to 0 and report
    // success. The amount is widened before it is negated, as an unsigned 32-bit value would wrap
    // to a huge positive one.
    return Balance(price.Currency) >= price.Amount && TryChange(price.Curr(), -int64_t{price.Amount});
}

bool ResourcesStore::TrySpend(Price price, EntityType weaponId, ArsenalStore& arsenalStore) {
    if (price.Currency != ECurrency::CardsWeapon) return TrySpend(price);
    if (!CanPayPrice(price, weaponId, arsenalStore)) return false;
    // A weapon with 10 cards and a price of 4 keeps 6. The subtraction stops at 0.
    const uint32_t left = MathUtils::SafeSubstraction(arsenalStore.Weapon(weaponId.Element()).Cards(), price.Amount);
    arsenalStore.SetWeaponCards(weaponId.Element(), static_cast<uint8_t>(left));
    return true;
}

void ResourcesStore::ApplyOfflineGame(const ResourcesStore& offlineStore, uint32_t& hardMoney) const {
    const ConsumablesGdInfoSection& consumables = GameCore::Info().Consumables();
    const auto charge = [&](uint32_t packs, const ConsumablePackInfo& pack) {
        // Stops at 0: a bill larger than the money would wrap round and hand out a fortune.
        hardMoney = MathUtils::SafeSubstraction(hardMoney, static_cast<uint16_t>(packs * pack.Price.Amount));
    };
    // A profile that came back with fewer medkits than this one has gained none, so the difference
    // stops at 0 and nothing is charged. Each medkit gained is billed as one pack.
    charge(MathUtils::SafeSubstraction(offlineStore._consumableMedKit, _consumableMedKit),
           consumables.Present(consumables.MedkitPackInBattle));
    const ConsumablePackInfo& ammo = consumables.Present(consumables.AmmoPackInBattle);
    // Ammo is billed in whole packs: 25 gained with 10 to a pack makes 2, and the odd 5 cost
    // nothing. The test also keeps a pack size of 0 out of the division.
    if (ammo.Count > 0)
        charge(MathUtils::SafeSubstraction(offlineStore._consumableAmmoKit, _consumableAmmoKit) / ammo.Count, ammo);
}

void ResourcesStore::Fields(auto io, auto& self) {
    io.Align4();
    io.Field("HardMoney", self._hardMoney);
    io.Field("SoftMoney", self._softMoney);
    VersionField(io, "Version", self.Version);
    io.Field("PerkPoints", self._perkPoints);
    io.Field("QualityPoints", self._qualityPoints);
    io.Field("LastMatchCoins", self._lastMatchCoins);
    io.Field("SkinSchemesCharacter", self._skinSchemesCharacter);
    io.Field("SkinSchemesWeapon", self._skinSchemesWeapon);
    // The stored key differs from the member's name. Changing the key would leave amounts saved
    // under it unread.
    io.Field("ConsumableArmorPiercing", self._consumableAmmoKit);
    io.Field("ConsumableMedKit", self._consumableMedKit);
    io.Field("ConsumableDrone", self._consumableDrone);
}

void ResourcesStore::Save(ISerializer& out) const {
    Fields(Saving(out), *this);
}

void ResourcesStore::Load(ISerializer& in) {
    Fields(Loading(in), *this);
    // A stored amount may lie above its cap.
    SoftMoneyMut(_softMoney);
    // Calling a setter with the field's own value just applies the cap. Points and schemes need no
    // such pass, since their cap is the largest number that their 16 bits can hold.
    HardMoneyMut(_hardMoney);
    ConsumableMedKitMut(_consumableMedKit);
    ConsumableAmmoKitMut(_consumableAmmoKit);
    ConsumableDroneMut(_consumableDrone);
}

}  // namespace profile
