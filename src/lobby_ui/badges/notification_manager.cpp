#include "lobby_ui/badges/notification_manager.h"

#include "engine/platform/prefs.h"
#include "net/game/game.h"

namespace lobby_ui {

namespace {

constexpr std::string_view kInitiatedKey = "UI_NOTIFICATION_MANAGER_FIRST_TIME_INIT";

struct LobbyBadges {
    Handle<UINotificationManager> Manager;
};

/// The group of a type that stands for one pack of contracts.
size_t PackOf(UINotificationType type) {
    return static_cast<size_t>(type) - static_cast<size_t>(UINotificationType::CubaQuests);
}

}  // namespace

UINotificationManager* UINotificationManager::Current() {
    return Service<LobbyBadges>().Manager.Get();
}

void UINotificationManager::Awake() {
    Service<LobbyBadges>().Manager = this;
}

bool UINotificationManager::IsInitiated() {
    return Prefs::GetInt(kInitiatedKey) == 1;
}

void UINotificationManager::SetIsInitiated(bool initiated) {
    Prefs::SetInt(kInitiatedKey, initiated ? 1 : 0);
}

void UINotificationManager::Start() {
    if (!IsInitiated()) {  // what a new player starts with is no news
        CollectAll();
        MarkAllAsOutdated();
        SetIsInitiated(true);
    }
    Game::ProfileDistributor().OnSyncProfile.Connect(this, &UINotificationManager::CollectAll);
    CollectAll();
}

std::array<BaseNotifications*, 8> UINotificationManager::Stores() {
    return {&_newWeaponNotifications,     &_newEquipmentNotifications,   &_newPerksNotifications,
            &_contractsNotificationsCuba, &_contractsNotificationsHotel, &_contractsNotificationsAirport,
            &_newBattleNotifications,     &_lootBoxReadyNotifications};
}

ContractNotifications& UINotificationManager::ContractsOf(size_t group) {
    switch (group) {
        case 0: return _contractsNotificationsCuba;
        case 1: return _contractsNotificationsHotel;
        default: return _contractsNotificationsAirport;
    }
}

void UINotificationManager::CollectAll() {
    for (BaseNotifications* store : Stores()) Guarded("Badges", [&] { store->CollectNotifications(); });
    OnUpdateNotifications.FireGuarded();
}

void UINotificationManager::MarkAllAsOutdated() {
    for (BaseNotifications* store : Stores()) store->MarkAsOutdatedAllNotification();
}

int UINotificationManager::GetCountNewByType(UINotificationType type) const {
    using enum UINotificationType;
    switch (type) {
        case Arsenal:
        case Weapons: return _newWeaponNotifications.GetCountNewNotifications();
        case Equipment:
        case Armor: return _newEquipmentNotifications.GetCountNewNotifications();
        case Quests:
            return GetCountNewByType(CubaQuests) + GetCountNewByType(HotelQuests) + GetCountNewByType(AirportQuests);
        case CubaQuests:
        case HotelQuests:
        case AirportQuests: return ContractsOf(PackOf(type)).GetCountNewNotifications();
        case Perks: return _newPerksNotifications.GetCountNewNotifications();
        case NewBattleVariant: return _newBattleNotifications.GetCountNewNotifications();
        case Loot: return _lootBoxReadyNotifications.GetCountNewNotifications();
        default: return 0;
    }
}

UINotificationManager::Place UINotificationManager::Locate(UINotificationType type, const Boxed& key, bool marking) {
    // `name` is the store's word in the marking error, `expected` the key's type in both errors.
    const auto in = [&]<class Key>(BaseNotifications& store, Key, std::string_view name,
                                   std::string_view expected) -> Place {
        if (key.Is<Key>()) return {&store, StoredName(key.As<Key>())};
        EngineLog::Error(
            marking ? Format("[UINotificationManager] - MarkAsOutdatedNotificationByKey: Wrong {0} key {1} expect {2}",
                             name, key, expected)
                    : Format("[UINotificationManager] - IsHaveNotification: Wrong key {0} expect {1}", key, expected));
        return {};
    };
    using enum UINotificationType;
    switch (type) {
        case Weapons: return in(_newWeaponNotifications, EntityType(), "Weapons", "EntityType");
        case Equipment: return in(_newEquipmentNotifications, EntityType(), "Equipment", "EntityType");
        case Perks: return in(_newPerksNotifications, EntityType(), "PerksAgent", "EntityType");
        case Quests:
        case CubaQuests:
        case HotelQuests:
        case AirportQuests: {
            constexpr size_t kPacks = 3;
            const size_t pack =
                type == Quests ? static_cast<size_t>(key.ValueOr(ContractNotificationKey()).Group) : PackOf(type);
            const std::string_view name = type == Quests       ? "Quests"
                                          : type == CubaQuests ? "DailyQuests"
                                                               : "SpecialQuests";
            return pack < kPacks ? in(ContractsOf(pack), ContractNotificationKey(), name, "ContractNotificationKey")
                                 : Place();
        }
        case NewBattleVariant:
            return in(_newBattleNotifications, MatchSettingNotificationKey(), "NewBattleVariant",
                      "BattleVariantNotificationKey");
        case Loot: return in(_lootBoxReadyNotifications, uint8_t(), "Loot", "Byte");
        default: return {};  // the counting types have no key
    }
}

bool UINotificationManager::IsHaveNewNotificationByKey(UINotificationType type, const Boxed& key,
                                                       std::string_view keyWord) {
    const Place place = Locate(type, key, false);
    return place.Store && place.Store->IsHaveNewNotificationByKey(place.Key, keyWord);
}

void UINotificationManager::MarkAsOutdatedNotificationByKey(UINotificationType type, const Boxed& key,
                                                            std::string_view keyWord) {
    const Place place = Locate(type, key, true);
    if (place.Store) place.Store->MarkAsOutdatedNotification(place.Key, keyWord);
    OnUpdateNotifications.FireGuarded();
}

}  // namespace lobby_ui
