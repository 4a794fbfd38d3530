/*
 * The selling requests share one order: read the design data, refuse on a lock or a bad argument,
 * take the price, change the stores, commit. The payment is the last step that may refuse, because
 * no path here gives money back. Locks are compared with the player's rank or level, prices go
 * through the resources store, and some requests then advance a daily goal or count the sale in
 * the metrics. Equipping requests skip the payment and go straight to the characters store.
 */
#include "profile/controllers/gear_controllers.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "services/metrics/stovelog.h"

namespace profile {
namespace {

// The empty result doubles as the test for "no consumable": GetValue throws on it, while AddValue
// does nothing.
std::optional<EResource> ResourceOfConsumable(BuffKind kind) {
    switch (kind) {
        case BuffKind::Medkit: return EResource::ConsumableMedKit;
        case BuffKind::ExplosiveAmmo: return EResource::ConsumablePiercingAmmo;
        case BuffKind::Drones: return EResource::ConsumableDrones;
        default: return std::nullopt;
    }
}

}  // namespace

// Without an agent the sale is simply not counted, so callers need no check of their own.
void SellingController::CountSale(std::string_view counter) const {
    if (_stovelog) _stovelog->Increment(counter);
}

ApiResponse ResourcesController::BuyConsumable(EntityType consumablePackType) {
    const auto& pack = consumablePackType.RequiredInfo<ConsumablePackInfo>();
    // The kind comes from the item inside the pack; the pack's own type does not carry it.
    const BuffKind kind = pack.Consumable.RequiredInfo<ConsumableSettings>().Kind;
    // The cap is compared with what is held before the purchase, so a player one short of it may
    // still buy a pack of five at the full price. The order matters: at the cap the right side is
    // not evaluated and nothing is spent. A kind that is no consumable throws in GetValue, also
    // before the payment.
    if (GetValue(kind) >= ResourcesStore::ConsumablesCap || !Resources().TrySpend(pack.Price))
        return EMessageStatus::NotEnoughResources;
    AddValue(kind, pack.Count);
    Commit({EStore::Resources});
    CountSale("BuyCons.type:" + EnumName(kind));
    return {};
}

int ResourcesController::GetValue(BuffKind kind) const {
    if (!ResourceOfConsumable(kind)) throw std::out_of_range("This kind is no consumable");
    return Resources().GetConsumableCount(kind);
}

// A kind without a resource is passed over with no sign to the caller, so a caller that must know
// should go through GetValue first, as BuyConsumable does.
void ResourcesController::AddValue(BuffKind kind, int value) {
    if (const auto resource = ResourceOfConsumable(kind)) Resources().TryChange(*resource, value);
}

ApiResponse ArsenalController::BuyWeapon(EntityType weapon, bool useCards) {
    const uint8_t index = weapon.Element();
    const auto& info = weapon.RequiredInfo<ShootTypeInfo>();
    // The weapon's own data says whether its lock counts ranks or levels. A weapon already owned
    // gets the same answer as a locked one.
    if (Standing(info.AccessByRank) < info.AccessLock() || Arsenal().WeaponExists(index)) return EMessageStatus::Locked;
    // The card threshold applies in both modes: paying with money does not get round it.
    if (Arsenal().Weapon(index).Cards() < info.CardsToUnlock()) return EMessageStatus::NotEnoughResources;

    // Unlocking spends no money, leaves the weapon in hand as it was and advances no goal. It sets
    // the card count to the unlocked mark, and the purchase itself is a later call without
    // `useCards`.
    if (useCards) {
        Arsenal().SetWeaponCards(index, WeaponData::kUnlockedCards);
        Commit({EStore::Arsenal}, {}, Arsenal().GetWeaponItem(index));
        return {};
    }
    // The weapon and the arsenal go along with the price because it may be asked in that weapon's
    // cards, which the resources store does not hold.
    if (!Resources().TrySpend(info.Price(), weapon, Arsenal())) return EMessageStatus::NotEnoughResources;
    Arsenal().SetModuleLevel(index, EWeaponModule::Body, 1);
    Characters().EquippedWeaponIndex = index;
    Quests().DailyGoalAdd(EDailyGoal::Purchase, 1);
    Commit({EStore::Arsenal, EStore::Resources, EStore::Characters}, {EStore::Resources, EStore::Characters},
           Arsenal().GetWeaponItem(index));
    CountSale(Format("BuyWeapon.type{0}", index));
    return {};
}

ApiResponse ArsenalController::UpgradeWeaponModule(EntityType weaponType, EWeaponModule moduleIndex, bool) {
    const uint8_t index = weaponType.Element();
    // The stock has no level of its own, so paying for it would buy nothing.
    if (moduleIndex >= EWeaponModule::Stock) return EMessageStatus::IncorrectArguments;
    const auto& info = weaponType.RequiredInfo<ShootTypeInfo>();
    // Joins the design data with the player's copy of the weapon, so that one object answers
    // whether a module is maxed or locked, its level and its price.
    const WeaponItem item(weaponType, Arsenal().Weapon(index), false);
    const bool isBody = moduleIndex == EWeaponModule::Body;
    // The body is exempt from the module lock, since it has a lock per level, tested below. The
    // maxed test has to come before that: the next level is used as an index into the body's level
    // table.
    if (item.IsModuleMaxed(moduleIndex) || (!isBody && item.IsModuleLocked(moduleIndex))) {
        Debug::LogError("[PlayerProfile] - UpgradeWeaponModule: nothing to upgrade in module");
        return EMessageStatus::IncorrectArguments;
    }
    const auto level = static_cast<uint8_t>(item.GetModuleLevel(moduleIndex) + 1);
    // The lock is that of the level being bought: going from 3 to 4 reads entry 4.
    if (isBody && Standing(info.AccessByRank) < info.BodyLevels()[level].AccessLock) {
        Debug::LogError("[PlayerProfile] - UpgradeWeaponModule: need {0}", info.AccessByRank ? "rank" : "level");
        return EMessageStatus::Locked;
    }
    // The price is worked out while the module still has its old level, so this must stay ahead of
    // SetModuleLevel.
    if (!Resources().TrySpend(item.CalculateUpgradePrice(GameCore::Info(), moduleIndex), weaponType, Arsenal()))
        return EMessageStatus::NotEnoughResources;

    Arsenal().SetModuleLevel(index, moduleIndex, level);
    Quests().DailyGoalAdd(EDailyGoal::Upgrade, 1);
    Commit({EStore::Arsenal, EStore::Resources, EStore::Quests}, {EStore::Resources, EStore::Quests},
           Arsenal().GetWeaponItem(index));
    CountSale(Format("BuyUpgrade.type{0}.module{1}.level{2}", index, EnumName(moduleIndex), level));
    return {};
}

ApiResponse ArsenalController::BuyWear(EntityType wear) {
    const auto& info = wear.RequiredInfo<EquipmentInfo>();
    // A reference into the store: the increment after the payment is what changes the profile.
    uint8_t& level = Arsenal().Wear(wear);
    // A piece at the top of its table has no next level: sold again at the last price, its level would pass the table.
    if (info.IsMaxUpgrade(level) || level == UINT8_MAX) return EMessageStatus::IncorrectArguments;
    // Lock and price both come from the level about to be reached, so a piece at level 2 is judged
    // and paid by the entry for level 3.
    const EquipmentInfo::UpgradeInfo& next = info.GetUpgradeInfo(level + 1);
    if (Standing(info.IsRanks()) < next.AccessLock) return EMessageStatus::NotEnoughLevel;
    if (!Resources().TrySpend(info.GetUpgradePrice(next))) return EMessageStatus::NotEnoughResources;

    ++level;
    Quests().DailyGoalAdd(EDailyGoal::Upgrade, 1);
    Commit({EStore::Resources, EStore::Arsenal, EStore::Characters});
    CountSale(Format("BuyWear.kind{0}.type{1}", wear.SubCategory(), wear.Element()));
    return {};
}

ApiResponse ArsenalController::ProlongTempWeapon(EntityType weaponId, uint8_t startedProlongCount, bool isEquip) {
    const GDInfo& design = GameCore::Info();
    // Before the payment: a type that is no rifle would be paid for and then lent as a weapon.
    static_cast<void>(weaponId.RequiredInfo<ShootTypeInfo>());
    // One tier serves both for the rules and for the loan itself, so the weapon is lent on the
    // terms it was priced by.
    const ETier tier = Stats().Tier();
    const auto& rules = design.Weapons().TempWeaponsOf(tier);
    const std::optional<TempWeapon> held = Arsenal().TryGetTempWeapon(weaponId);
    // A weapon not yet held passes freely. One that is held is refused once it has been prolonged
    // the maximum number of times, or while it still has more uses left than the rules allow for
    // prolonging.
    if (held && (held->ProlongCount >= rules.MaxProlongCount || held->UseCount() > rules.UsesLeftToAbleProlong))
        return EMessageStatus::Locked;
    // The price grows by a constant factor with each earlier prolongation. With a factor of 2, a
    // first loan has exponent 0 and costs the base price, and a weapon prolonged three times costs
    // 8 times as much.
    const Price price = rules.ProlongPrice * std::pow(double{rules.KProlongPrice}, held ? held->ProlongCount : 0);
    if (!Resources().TrySpend(price)) return EMessageStatus::NotEnoughResources;

    const uint8_t index = Arsenal().ProlongTempWeapon(weaponId, startedProlongCount, tier);
    // The arsenal chooses the index, so equipping has to wait until the loan has been made.
    if (isEquip) Characters().EquippedWeaponIndex = index;
    Commit({EStore::Arsenal, EStore::Resources, EStore::Characters});
    return {};
}

ApiResponse CharacterController::EquipWeapon(uint8_t index) {
    Characters().EquippedWeaponIndex = index;  // any index
    Commit({EStore::Characters});
    return {};
}

ApiResponse CharacterController::BuySkin(EntityType skin, bool useCards) {
    const auto& info = skin.RequiredInfo<SkinInfo>();
    // Until the free choice is recorded in the statistics, this whole block is skipped, locks and
    // payment alike. Afterwards both the level and the rank must suffice, unlike a weapon's lock,
    // which looks at one of them.
    if (Stats().FreeSkinSelected()) {
        if (Stats().Level() < info.LevelLock() || Stats().Rank() < info.RankLock()) return EMessageStatus::Locked;
        // With cards this only asks whether the price can be met and takes nothing, whereas money
        // is taken at once. `useCards` is passed on to BuySkin, which is told in that way how the
        // skin is paid.
        const bool paid = useCards ? Resources().CanPayPrice(info.CardsPrice(), skin, Characters())
                                   : Resources().TrySpend(info.MoneyPrice());
        if (!paid) return EMessageStatus::NotEnoughResources;
    }
    Quests().DailyGoalAdd(EDailyGoal::Purchase, 1);
    Characters().BuySkin(skin, useCards);
    // Follows the purchase because it puts on the skin just bought. Its result is dropped: failing
    // to equip does not undo the purchase.
    Characters().TryEquipSkin(skin);
    Commit({EStore::Characters, EStore::Resources}, {EStore::Resources, EStore::Characters});
    return {};
}

ApiResponse CharacterController::EquipSkin(EntityType skin) {
    if (!Characters().TryEquipSkin(skin)) return EMessageStatus::IncorrectArguments;
    Commit({EStore::Characters});
    return {};
}

}  // namespace profile
