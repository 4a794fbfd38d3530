#pragma once

#include "engine/lifetime/signal.h"
#include "engine/scene/component.h"
#include "lobby_ui/badges/notification_stores.h"
#include "ui/binding/boxed.h"

namespace lobby_ui {

enum class UINotificationType : int32_t {
    None = 0,
    Arsenal = 1,
    Weapons = 2,
    Equipment = 3,
    Armor = 4,
    Quests = 10,
    CubaQuests = 11,
    HotelQuests = 12,
    AirportQuests = 13,
    Perks = 20,
    NewBattleVariant = 30,
    Loot = 40,
};

/// Owns the lobby's badge stores, renews them after every profile sync, and answers the badges by type.
class UINotificationManager final : public Component {
public:
    /// Null outside the lobby.
    static UINotificationManager* Current();

    /// Whether the very first run's news have been taken as seen.
    static bool IsInitiated();
    static void SetIsInitiated(bool initiated);
    void CollectAll();
    void MarkAllAsOutdated();
    int GetCountNewByType(UINotificationType type) const;
    // The key is an EntityType, one of the notification keys or a uint8_t slot, as the type asks; another is logged.
    bool IsHaveNewNotificationByKey(UINotificationType type, const Boxed& key, std::string_view keyWord);
    void MarkAsOutdatedNotificationByKey(UINotificationType type, const Boxed& key, std::string_view keyWord);

    void Awake() override;
    void Start() override;

    /// After every collect and every mark; the signal keeps its own list of handlers.
    Signal<> OnUpdateNotifications;

private:
    /// Calls `act` with the store of the type and the key in that store's own type; logs a key of another type, whose
    /// error text `marking` chooses. Answers what `act` answers, or false.
    template <class Act>
    bool WithStore(UINotificationType type, const Boxed& key, bool marking, Act act);
    template <class Act>
    void ForEachStore(Act act);

    /// Of group `Cuba` 0, `Hotel` 1 or `Airport` 2.
    ContractNotifications& ContractsOf(size_t group);
    const ContractNotifications& ContractsOf(size_t group) const {
        return const_cast<UINotificationManager*>(this)->ContractsOf(group);
    }

    NewOrUpgradeWeaponNotifications _newWeaponNotifications;
    NewOrUpgradeEquipmentNotifications _newEquipmentNotifications;
    NewOrUpgradePerkNotifications _newPerksNotifications;
    ContractNotifications _contractsNotificationsCuba{EQuestGroup::Cuba};
    ContractNotifications _contractsNotificationsHotel{EQuestGroup::Hotel};
    ContractNotifications _contractsNotificationsAirport{EQuestGroup::Airport};
    NewBattleVariantNotification _newBattleNotifications;
    LootboxReadyNotification _lootBoxReadyNotifications;
};

}  // namespace lobby_ui
