/*
 * Replays what a player bought offline on the online arsenal, paying again from the online
 * balances. ApplyOfflineGame walks the permanent weapons and has Merge buy the missing ones and
 * raise their levels. Every purchase goes through TryPay, which takes the price straight from the
 * caller's balances. What cannot be paid for is left out, and purchases made before that point
 * stay.
 */
#include "gamedata/runtime/game_core.h"
#include "gamedata/weapons/weapon_info.h"
#include "profile/stores/arsenal_store.h"

namespace profile {
namespace {

/// Repeats the purchases of an offline profile in an arsenal, as far as the balances and the locks allow.
struct OfflineBuyer {
    static constexpr std::array kModules{EWeaponModule::Scope, EWeaponModule::Trigger, EWeaponModule::Barrel,
                                         EWeaponModule::Magazine};
    /// A body upgrade first brings every module to this level.
    static constexpr uint8_t kModuleLevelForBody = 2;

    void Merge(uint8_t index, WeaponData wanted) {
        if (!wanted.IsBought()) return;
        const auto& weapon = EntityType::GetRangedWeaponType(index).RequiredInfo<ShootTypeInfo>();
        // Each weapon measures its locks against one of the two, never both.
        const int standing = weapon.AccessByRank ? Rank : Level;
        if (!Arsenal.WeaponExists(index)) {
            // The lock is tested before TryPay because TryPay already takes the money; the other
            // way round, a locked weapon would be paid for and not given.
            if (weapon.AccessLock() > standing || !TryPay(weapon.Price())) return;
            Arsenal.SetModuleLevel(index, EWeaponModule::Body, wanted.BodyLevel());
        }
        const bool bodyLocked = weapon.BodyLevels()[wanted.BodyLevel() + 1].AccessLock > standing;
        if (!bodyLocked && Arsenal.Weapon(index).BodyLevel() < wanted.BodyLevel()) {
            for (const EWeaponModule module : kModules) {
                // A module that cannot be paid for ends the merge of this weapon. If Scope was
                // raised and Trigger fails, Scope keeps its level and the body is not touched.
                if (!TryRaise(index, module, kModuleLevelForBody)) return;
            }
            if (!TryRaise(index, EWeaponModule::Body, wanted.BodyLevel())) return;
        }
        for (const EWeaponModule module : kModules) {
            if (!TryRaise(index, module, wanted.GetModuleLevel(module))) return;
        }
    }

    bool TryRaise(uint8_t index, EWeaponModule module, uint8_t target) {
        // Buys one level at a time: from level 1 to target 3 it pays twice. At or above the target
        // it pays nothing and returns true, so levels are never lowered.
        for (uint8_t level = Arsenal.Weapon(index).GetModuleLevel(module); level < target; ++level) {
            if (!TryPay(Arsenal.GetWeaponItem(index).CalculateUpgradePrice(GameCore::Info(), module))) return false;
            // Stored before the next round, since the next price is calculated from the weapon in
            // the store.
            Arsenal.SetModuleLevel(index, module, level + 1);
        }
        return true;
    }

    bool TryPay(Price price) {
        uint32_t& balance = BalanceOf(price.Currency);
        // The balances are unsigned, so without this test a price of 150 on a balance of 100 would
        // wrap round to a huge sum.
        if (balance < price.Amount) return false;
        balance -= price.Amount;
        return true;
    }

    uint32_t& BalanceOf(ECurrency currency) {
        switch (currency) {
            case ECurrency::MoneySoft: return Soft;
            case ECurrency::MoneyHard: return Hard;
            case ECurrency::PointsQuality: return Quality;
            default: throw std::out_of_range("An offline purchase cannot be paid in this currency");
        }
    }

    // ApplyOfflineGame fills these members by position. Swapping Rank with Level, or two balances,
    // would still compile.
    ArsenalStore& Arsenal;
    int Rank;
    int Level;
    uint32_t& Soft;
    uint32_t& Hard;
    uint32_t& Quality;
};

}  // namespace

void ArsenalStore::ApplyOfflineGame(const ArsenalStore& offlineStore, int rank, int level, uint32_t& soft,
                                    uint32_t& hard, uint32_t& quality) {
    OfflineBuyer buyer{*this, rank, level, soft, hard, quality};
    // Counts down, so weapons with higher indexes have first claim on the balances. Index 0 is not
    // merged.
    for (uint8_t index = WeaponsCount - 1; index > 0; --index) buyer.Merge(index, offlineStore.Weapon(index));
}

}  // namespace profile
