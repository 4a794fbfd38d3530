#pragma once

#include "gamedata/perks/buff_kinds.h"
#include "profile/stores/stored_form.h"

namespace profile {

class ArsenalStore;
class CharactersStore;

/// What the player can spend. Every price is checked and paid here.
class ResourcesStore : public Loadable<ResourcesStore> {
public:
    static constexpr uint32_t SoftMoneyCap = 9'000'000;
    static constexpr uint32_t HardMoneyCap = 9'000'000;
    static constexpr uint16_t ConsumablesCap = 9'999;

    uint32_t SoftMoney() const { return _softMoney; }
    uint32_t HardMoney() const { return _hardMoney; }
    uint16_t QualityPoints() const { return _qualityPoints; }
    uint16_t PerkPoints() const { return _perkPoints; }
    uint16_t SkinSchemesWeapon() const { return _skinSchemesWeapon; }
    uint16_t SkinSchemesCharacter() const { return _skinSchemesCharacter; }
    uint16_t ConsumableMedKit() const { return _consumableMedKit; }
    uint16_t ConsumableAmmoKit() const { return _consumableAmmoKit; }
    uint16_t ConsumableDrone() const { return _consumableDrone; }
    /// The soft money of the last match, which an advert may multiply.
    uint16_t LastMatchCoins() const { return _lastMatchCoins; }
    /// 0 for a kind that is no consumable.
    uint16_t GetConsumableCount(BuffKind kind) const;

    // Each holds the value between 0 and its cap. The points and schemes stop at the top of their 16 bits too: a sum
    // wrapped round would take all but a few of them away.
    void SoftMoneyMut(int64_t value) { Hold(_softMoney, value, SoftMoneyCap); }
    void HardMoneyMut(int64_t value) { Hold(_hardMoney, value, HardMoneyCap); }
    void QualityPointsMut(int64_t value) { Hold(_qualityPoints, value, UINT16_MAX); }
    void PerkPointsMut(int64_t value) { Hold(_perkPoints, value, UINT16_MAX); }
    void SkinSchemesWeaponMut(int64_t value) { Hold(_skinSchemesWeapon, value, UINT16_MAX); }
    void SkinSchemesCharacterMut(int64_t value) { Hold(_skinSchemesCharacter, value, UINT16_MAX); }
    void ConsumableMedKitMut(int64_t value) { Hold(_consumableMedKit, value, ConsumablesCap); }
    void ConsumableAmmoKitMut(int64_t value) { Hold(_consumableAmmoKit, value, ConsumablesCap); }
    void ConsumableDroneMut(int64_t value) { Hold(_consumableDrone, value, ConsumablesCap); }
    void SetLastMatchCoins(int64_t value) { Hold(_lastMatchCoins, value, UINT16_MAX); }

    // Cards are paid only by the forms that know the item. A currency that the store does not hold throws.
    bool CanPayPrice(Price price) const;
    bool CanPayPrice(Price price, EntityType weaponId, const ArsenalStore& arsenalStore) const;
    bool CanPayPrice(Price price, EntityType skinId, const CharactersStore& charactersStore) const;
    [[nodiscard]] bool TrySpend(Price price);
    [[nodiscard]] bool TrySpend(Price price, EntityType weaponId, ArsenalStore& arsenalStore);

    // These hold the result between 0 and the cap, and are false for a resource that is kept elsewhere.
    bool TryChange(EResource type, int64_t change);
    bool TryAdd(EResource type, uint32_t amount) { return TryChange(type, amount); }
    bool TryAdd(Price price) { return TryAdd(price.Curr(), price.Amount); }

    /// Takes from `hardMoney`, down to 0, the price of the medkits and ammo that an offline profile gained.
    void ApplyOfflineGame(const ResourcesStore& offlineStore, uint32_t& hardMoney) const;

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const ResourcesStore&) const = default;

    uint16_t Version = 0;

private:
    template <class Count>
    static void Hold(Count& count, int64_t value, int64_t cap) {
        count = static_cast<Count>(std::clamp<int64_t>(value, 0, cap));
    }
    static void Fields(auto io, auto& self);
    uint32_t Balance(ECurrency type) const;

    uint32_t _hardMoney = 0;
    uint32_t _softMoney = 0;
    uint16_t _qualityPoints = 0;
    uint16_t _perkPoints = 0;
    uint16_t _lastMatchCoins = 0;
    uint16_t _skinSchemesWeapon = 0;
    uint16_t _skinSchemesCharacter = 0;
    uint16_t _consumableMedKit = 0;
    uint16_t _consumableAmmoKit = 0;
    uint16_t _consumableDrone = 0;
};

}  // namespace profile
