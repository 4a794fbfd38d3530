/*
 * Keeps one store of notifications for each kind of thing and answers the badges' questions about
 * them. Stores are refilled at Start and whenever the profile syncs, and badges hear of changes
 * through OnUpdateNotifications. Questions and marks about a single key go through WithStore,
 * which picks the store by type and checks the key's type first. Counts need no key and go
 * straight to the stores.
 */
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
    // Relies on CubaQuests, HotelQuests and AirportQuests following one another in the enum, which
    // gives 0, 1 and 2 as ContractsOf expects. For types declared before them the unsigned
    // subtraction wraps to a huge number.
    return static_cast<size_t>(type) - static_cast<size_t>(UINotificationType::CubaQuests);
}

}  // namespace

UINotificationManager* UINotificationManager::Current() {
    return Service<LobbyBadges>().Manager.Get();
}

void UINotificationManager::Awake() {
    // This must happen before a badge's Start, which connects to the event only if Current gives a
    // manager.
    Service<LobbyBadges>().Manager = this;
}

bool UINotificationManager::IsInitiated() {
    return Prefs::GetInt(kInitiatedKey) == 1;
}

void UINotificationManager::SetIsInitiated(bool initiated) {
    Prefs::SetInt(kInitiatedKey, initiated ? 1 : 0);
}

void UINotificationManager::Start() {
    // The order matters: marking covers only what has been collected, and the flag is set last so
    // that a throw while marking leaves the whole step to be repeated at the next Start.
    if (!IsInitiated()) {  // what a new player starts with is no news
        CollectAll();
        MarkAllAsOutdated();
        SetIsInitiated(true);
    }
    Game::ProfileDistributor().OnSyncProfile.Connect(this, &UINotificationManager::CollectAll);
    // For a player already initiated this is the first collection; it also tells the badges that
    // connected earlier.
    CollectAll();
}

template <class Act>
void UINotificationManager::ForEachStore(Act act) {
    act(_newWeaponNotifications);
    act(_newEquipmentNotifications);
    act(_newPerksNotifications);
    act(_contractsNotificationsCuba);
    act(_contractsNotificationsHotel);
    act(_contractsNotificationsAirport);
    act(_newBattleNotifications);
    act(_lootBoxReadyNotifications);
}

ContractNotifications& UINotificationManager::ContractsOf(size_t group) {
    switch (group) {
        case 0: return _contractsNotificationsCuba;
        case 1: return _contractsNotificationsHotel;
        // Any group above 1 lands here, so callers must check the range themselves, as WithStore
        // does.
        default: return _contractsNotificationsAirport;
    }
}

void UINotificationManager::CollectAll() {
    // The guard surrounds each store and not the loop, so a failure it catches does not keep the
    // later stores from collecting.
    ForEachStore([](auto& store) { Guarded("Badges", [&] { store.CollectNotifications(); }); });
    // Fired once after the loop, so badges do not read a half-refreshed set of stores.
    OnUpdateNotifications.FireGuarded();
}

void UINotificationManager::MarkAllAsOutdated() {
    // No event is fired here; Start relies on its later CollectAll for that.
    ForEachStore([](auto& store) { store.MarkAsOutdatedAllNotification(); });
}

int UINotificationManager::GetCountNewByType(UINotificationType type) const {
    using enum UINotificationType;
    switch (type) {
        case Arsenal:
        case Weapons: return _newWeaponNotifications.GetCountNewNotifications();
        case Equipment:
        case Armor: return _newEquipmentNotifications.GetCountNewNotifications();
        case Quests:
            // With 2 new in Cuba, none in Hotel and 1 in Airport, the total is 3.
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

template <class Act>
bool UINotificationManager::WithStore(UINotificationType type, const Boxed& key, bool marking, Act act) {
    // `name` is the store's word in the marking error, `expected` the key's type in both errors.
    const auto in = [&]<class Key>(BaseNotifications<Key>& store, std::string_view name,
                                   std::string_view expected) -> bool {
        // The type must match exactly; a mismatch is logged and answered with false, and act is
        // not called.
        if (key.Is<Key>()) return act(store, key.As<Key>());
        EngineLog::Error(
            marking ? Format("[UINotificationManager] - MarkAsOutdatedNotificationByKey: Wrong {0} key {1} expect {2}",
                             name, key, expected)
                    : Format("[UINotificationManager] - IsHaveNotification: Wrong key {0} expect {1}", key, expected));
        return false;
    };
    using enum UINotificationType;
    switch (type) {
        case Weapons: return in(_newWeaponNotifications, "Weapons", "EntityType");
        case Equipment: return in(_newEquipmentNotifications, "Equipment", "EntityType");
        case Perks: return in(_newPerksNotifications, "PerksAgent", "EntityType");
        case Quests:
        case CubaQuests:
        case HotelQuests:
        case AirportQuests: {
            constexpr size_t kPacks = 3;
            // For Quests the key itself names the pack, otherwise the type does. A key of another
            // type falls back to the default key's group here, and its mismatch is left for the
            // check in the lambda.
            const size_t pack =
                type == Quests ? static_cast<size_t>(key.ValueOr(ContractNotificationKey()).Group) : PackOf(type);
            const std::string_view name = type == Quests       ? "Quests"
                                          : type == CubaQuests ? "DailyQuests"
                                                               : "SpecialQuests";
            // A group such as 5 gives false without a log entry; without the range test
            // ContractsOf would send it to the airport store.
            return pack < kPacks && in(ContractsOf(pack), name, "ContractNotificationKey");
        }
        case NewBattleVariant: return in(_newBattleNotifications, "NewBattleVariant", "BattleVariantNotificationKey");
        case Loot: return in(_lootBoxReadyNotifications, "Loot", "Byte");
        default: return false;  // the counting types have no key
    }
}

bool UINotificationManager::IsHaveNewNotificationByKey(UINotificationType type, const Boxed& key,
                                                       std::string_view keyWord) {
    // False can mean that the key is not new, that it has the wrong type or that the type has no
    // keys.
    return WithStore(type, key, false, [&](auto& store, const auto& ownKey) {
        return store.IsHaveNewNotificationByKey(ownKey, keyWord);
    });
}

void UINotificationManager::MarkAsOutdatedNotificationByKey(UINotificationType type, const Boxed& key,
                                                            std::string_view keyWord) {
    WithStore(type, key, true, [&](auto& store, const auto& ownKey) {
        store.MarkAsOutdatedNotification(ownKey, keyWord);
        // Only satisfies WithStore, whose result is not used here.
        return true;
    });
    // Fires even if nothing was marked. A badge's handler only reads the stores again and marks
    // nothing, so this does not call itself in a loop.
    OnUpdateNotifications.FireGuarded();
}

}  // namespace lobby_ui
