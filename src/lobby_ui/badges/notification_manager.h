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

    void CollectAll();
    void MarkAllAsOutdated();
    int GetCountNewByType(UINotificationType type) const;
    // The key is an EntityType, one of the notification keys or a uint8_t slot, as the type asks; another is logged.
    bool IsHaveNewNotificationByKey(UINotificationType type, const Boxed& key, std::string_view keyWord);
    void MarkAsOutdatedNotificationByKey(UINotificationType type, const Boxed& key, std::string_view keyWord);

    void Awake() override;
    void Start() override;

    Signal<> OnUpdateNotifications;

private:
    struct Place {
        BaseNotifications* Store = nullptr;
        std::string Key;
    };

    Place Locate(UINotificationType type, const Boxed& key, std::string_view operation);
    std::array<BaseNotifications*, 8> Stores();

    NewOrUpgradeWeaponNotifications _weapons;
    NewOrUpgradeEquipmentNotifications _equipment;
    NewOrUpgradePerkNotifications _perks;
    std::array<ContractNotifications, 3> _contracts{ContractNotifications(EQuestGroup::Cuba),
                                                    ContractNotifications(EQuestGroup::Hotel),
                                                    ContractNotifications(EQuestGroup::Airport)};
    NewBattleVariantNotification _battles;
    LootboxReadyNotification _lootBoxes;
};

}  // namespace lobby_ui
