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

void UINotificationManager::Start() {
    if (Prefs::GetInt(kInitiatedKey) != 1) {  // what a new player starts with is no news
        CollectAll();
        MarkAllAsOutdated();
        Prefs::SetInt(kInitiatedKey, 1);
    }
    Game::ProfileDistributor().OnSyncProfile.Connect(this, &UINotificationManager::CollectAll);
    CollectAll();
}

std::array<BaseNotifications*, 8> UINotificationManager::Stores() {
    return {&_weapons, &_equipment, &_perks, &_contracts[0], &_contracts[1], &_contracts[2], &_battles, &_lootBoxes};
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
        case Weapons: return _weapons.GetCountNewNotifications();
        case Equipment:
        case Armor: return _equipment.GetCountNewNotifications();
        case Quests:
            return GetCountNewByType(CubaQuests) + GetCountNewByType(HotelQuests) + GetCountNewByType(AirportQuests);
        case CubaQuests:
        case HotelQuests:
        case AirportQuests: return _contracts.at(PackOf(type)).GetCountNewNotifications();
        case Perks: return _perks.GetCountNewNotifications();
        case NewBattleVariant: return _battles.GetCountNewNotifications();
        case Loot: return _lootBoxes.GetCountNewNotifications();
        default: return 0;
    }
}

UINotificationManager::Place UINotificationManager::Locate(UINotificationType type, const Boxed& key,
                                                           std::string_view operation) {
    const auto in = [&]<class Key>(BaseNotifications& store, Key, std::string_view expected) -> Place {
        if (key.Is<Key>()) return {&store, StoredName(key.As<Key>())};
        EngineLog::Error(Format("[UINotificationManager] - {0}: Wrong key {1} expect {2}", operation, key, expected));
        return {};
    };
    using enum UINotificationType;
    switch (type) {
        case Arsenal:
        case Weapons: return in(_weapons, EntityType(), "EntityType");
        case Equipment:
        case Armor: return in(_equipment, EntityType(), "EntityType");
        case Perks: return in(_perks, EntityType(), "EntityType");
        case Quests:
        case CubaQuests:
        case HotelQuests:
        case AirportQuests: {
            const size_t pack =
                type == Quests ? static_cast<size_t>(key.ValueOr(ContractNotificationKey()).Group) : PackOf(type);
            return pack < _contracts.size() ? in(_contracts[pack], ContractNotificationKey(), "ContractNotificationKey")
                                            : Place();
        }
        case NewBattleVariant: return in(_battles, MatchSettingNotificationKey(), "BattleVariantNotificationKey");
        case Loot: return in(_lootBoxes, uint8_t(), "Byte");
        default: return {};
    }
}

bool UINotificationManager::IsHaveNewNotificationByKey(UINotificationType type, const Boxed& key,
                                                       std::string_view keyWord) {
    const Place place = Locate(type, key, "IsHaveNotification");
    return place.Store && place.Store->IsHaveNewNotificationByKey(place.Key, keyWord);
}

void UINotificationManager::MarkAsOutdatedNotificationByKey(UINotificationType type, const Boxed& key,
                                                            std::string_view keyWord) {
    const Place place = Locate(type, key, "MarkAsOutdatedNotificationByKey");
    if (place.Store) place.Store->MarkAsOutdatedNotification(place.Key, keyWord);
    OnUpdateNotifications.FireGuarded();
}

}  // namespace lobby_ui
