#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/badges/notification_stores.h"
#include "net/game/game.h"

namespace lobby_ui {

namespace {

UINotificationState News(int stateId, const char* keyWord, bool isNew) {
    return {stateId, keyWord, isNew ? UINotificationStatus::New : UINotificationStatus::None};
}

/// A price in cards is no balance of the resources store, whose reading of it throws: it counts as out of reach
/// rather than ending the whole collect.
bool CanAfford(Price price) {
    const bool inCards = price.Currency == ECurrency::CardsWeapon || price.Currency == ECurrency::CardsSkin;
    return !inCards && Game::ProfileCache().Resources().CanPayPrice(price);
}

/// The first upgrade above `level` that gives at least that much armour, or the last one.
const EquipmentInfo::UpgradeInfo& UpgradeReaching(const EquipmentInfo& piece, int level, int armor) {
    for (int next = level + 1; next < piece.UpgradeCount(); ++next) {
        if (piece.GetUpgradeInfo(next).Armor >= armor) return piece.GetUpgradeInfo(next);
    }
    return piece.GetUpgradeInfo(piece.UpgradeCount() - 1);
}

}  // namespace

NewOrUpgradeWeaponNotifications::States NewOrUpgradeWeaponNotifications::CollectNotificationsLogic() const {
    const PlayerProfile& profile = Game::ProfileCache();
    States states;
    for (const ShootTypeInfo* rifle : Game::Info().Weapons().TypesOf<ShootTypeInfo>()) {
        const WeaponItem item = profile.Arsenal().GetWeaponItem(rifle->Type().Element());
        const int body = item.Data().BodyLevel();
        const bool bought = item.Data().IsBought();
        const UpgradeLevelInfo& next = rifle->BodyLevels()[body + 1];
        const bool temporary = profile.Arsenal().TryFindTempWeaponIndex(rifle->Type()).has_value();
        const bool inReach =
            !temporary && !rifle->DontShowInArsenal && !item.IsBodyMaxed() &&
            next.AccessLock <= (rifle->AccessByRank ? profile.Stats().Rank() : profile.Stats().Level());
        const bool canBuy = inReach && (!bought || item.IsAllModulesUpgradedToLock()) && CanAfford(next.Price);
        states[rifle->Type()] = {News(body, "Unlock", temporary || (inReach && !bought)), News(body, "CanBuy", canBuy)};
    }
    return states;
}

NewOrUpgradeEquipmentNotifications::States NewOrUpgradeEquipmentNotifications::CollectNotificationsLogic() const {
    const PlayerProfile& profile = Game::ProfileCache();
    const ArsenalStore& arsenal = profile.Arsenal();
    States states;
    for (const EquipmentInfo* piece : Game::Info().Equipment().TypesOf<EquipmentInfo>()) {
        const EntityType type = piece->Type();
        // The belt that a loadout names whichever is worn has no level of its own: reading it threw, and the gear
        // lost every badge.
        const bool isBareWaist = type.IsSubCategory(EWear::ArmorBelt) && type.Element() == 0;
        if (isBareWaist || type.IsSubCategory(EWear::ArmorBots)) continue;
        const int armor =
            type.IsSubCategory(EWear::ArmorChest) ? arsenal.CurrentMaxBodyArmor() : arsenal.CurrentMaxGlovesArmor();
        const auto& target = UpgradeReaching(*piece, arsenal.Wear(type), armor);
        const bool open = target.AccessLock <= (piece->IsRanks() ? profile.Stats().Rank() : profile.Stats().Level());
        states[type] = {News(target.AccessLock, "CanBuy", open && CanAfford(piece->GetUpgradePrice(target))),
                        News(target.AccessLock, "Unlock", open)};
    }
    return states;
}

std::string ContractNotifications::PlayerPrefsKey() const {
    return EnumName(_group) + "ContractNotifies_";
}

ContractNotifications::States ContractNotifications::CollectNotificationsLogic() const {
    const QuestsStore& quests = Game::ProfileCache().Quests();
    // The id runs with the clock, so a reward that is still unclaimed keeps coming back as news.
    const int stateId = quests.TimeLeftToResetQuests() / 2;
    States states;
    for (uint8_t index = 0; index < QuestsStore::ContractsPackData::kSlots; ++index) {
        states[ContractNotificationKey(_group, index)] = {
            News(stateId, "Activate", false),
            News(stateId, "Finish",
                 quests[_group].Items[index].IsActive() && quests[_group].Items[index].IsDoneWaitClaim())};
    }
    return states;
}

LootboxReadyNotification::States LootboxReadyNotification::CollectNotificationsLogic() const {
    const LootStore& loot = Game::ProfileCache().Loot();
    States states;
    for (uint8_t slot = 0; slot < loot.AvailableTimerSlots(); ++slot) {
        const BoxStore box = loot.GetTimerBox(slot);
        states[slot] = {News(static_cast<int32_t>(box.TargetTimeDelta()) / 2, "ReadyOpen",
                             box.IsTimer() && box.LeftTime() <= TimeSpan())};
    }
    return states;
}

}  // namespace lobby_ui
