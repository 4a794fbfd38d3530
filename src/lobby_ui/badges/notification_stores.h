#pragma once

#include <unordered_map>

#include "lobby_ui/badges/notification_keys.h"

namespace lobby_ui {

enum class UINotificationStatus : int32_t { None, New, Outdated };

/// One piece of news about a thing. It is the same news while both the id and the key word are.
struct UINotificationState {
    UINotificationState() = default;
    UINotificationState(int32_t stateId, std::string keyWord, UINotificationStatus status)
        : StateId(stateId), Status(status), KeyWord(std::move(keyWord)) {}
    bool operator==(const UINotificationState&) const = default;

    int32_t StateId = 0;
    UINotificationStatus Status = UINotificationStatus::None;
    std::string KeyWord;
};

/// The stored form of a store: each key by its stored name with its states, in list order.
using StoredNotifications = std::vector<std::pair<std::string, std::vector<UINotificationState>>>;
void WriteStoredNotifications(const std::string& playerPrefsKey, const StoredNotifications& stored);
/// An absent or empty text is empty; one that cannot be read throws std::invalid_argument.
StoredNotifications ReadStoredNotifications(const std::string& playerPrefsKey);

/// Decides which things of one kind deserve a badge, and keeps in the preferences which badges have been seen.
/// `TKey` is the thing that a badge stands on.
template <class TKey>
class BaseNotifications {
public:
    using States = std::unordered_map<TKey, std::vector<UINotificationState>, NotificationKeyHash>;

    virtual ~BaseNotifications() = default;

    /// Where the store is kept.
    virtual std::string PlayerPrefsKey() const = 0;
    /// Whether the kind keeps a history of past states: news that was seen once stays seen after it has been away.
    virtual bool SaveNotificationByStateId() const = 0;

    void CollectNotifications();
    void MarkAsOutdatedNotification(const TKey& key, std::string_view keyWord);
    void MarkAsOutdatedAllNotification();
    /// Of things, however many pieces of news each has.
    int GetCountNewNotifications() const;
    bool IsHaveNewNotificationByKey(const TKey& key, std::string_view keyWord) const;
    /// The first state of `key`, which the map holds, with that key word and state id.
    bool GetMatchingNotification(const TKey& key, int stateId, std::string_view keyWord,
                                 UINotificationState& notify) const;

    /// The news that the profile holds now.
    virtual States CollectNotificationsLogic() const = 0;

protected:
    virtual void Save() const;
    /// A text that cannot be read counts as empty.
    virtual void Load();

private:
    static const UINotificationState* Matching(const std::vector<UINotificationState>& states, int stateId,
                                               std::string_view keyWord);
    static bool IsNew(const UINotificationState& state) { return state.Status == UINotificationStatus::New; }

    bool _isLoad = false;
    States _dictNotifications;
};

/// The stores keyed by a thing's type, which keep a history.
struct EntityTypeNotification : BaseNotifications<EntityType> {
    bool SaveNotificationByStateId() const override { return true; }
};

struct NewOrUpgradeWeaponNotifications final : EntityTypeNotification {
    std::string PlayerPrefsKey() const override { return "NewOrUpgradeWeaponNotifies_"; }
    States CollectNotificationsLogic() const override;
};

struct NewOrUpgradeEquipmentNotifications final : EntityTypeNotification {
    std::string PlayerPrefsKey() const override { return "NewOrUpgradeEquipmentNotifies_"; }
    States CollectNotificationsLogic() const override;
};

struct NewOrUpgradePerkNotifications final : EntityTypeNotification {
    std::string PlayerPrefsKey() const override { return "NewOrUpgradePerksNotifies_"; }
    States CollectNotificationsLogic() const override { return {}; }
};

struct NewBattleVariantNotification final : BaseNotifications<MatchSettingNotificationKey> {
    std::string PlayerPrefsKey() const override { return "NewBattleVariantNotifies_"; }
    bool SaveNotificationByStateId() const override { return true; }
    States CollectNotificationsLogic() const override { return {}; }
};

struct LootboxReadyNotification final : BaseNotifications<uint8_t> {
    std::string PlayerPrefsKey() const override { return "LootboxReadyNotifies_"; }
    bool SaveNotificationByStateId() const override { return false; }
    States CollectNotificationsLogic() const override;
};

class ContractNotifications final : public BaseNotifications<ContractNotificationKey> {
public:
    explicit ContractNotifications(EQuestGroup group) : _group(group) {}
    std::string PlayerPrefsKey() const override;
    bool SaveNotificationByStateId() const override { return false; }
    States CollectNotificationsLogic() const override;

private:
    EQuestGroup _group;
};

template <class TKey>
void BaseNotifications<TKey>::CollectNotifications() {
    if (!std::exchange(_isLoad, true)) Load();
    States fresh = CollectNotificationsLogic();
    // What was seen stays seen; what is new or nothing now takes the fresh state.
    for (auto& [key, states] : fresh) {
        if (!_dictNotifications.contains(key)) continue;
        for (UINotificationState& state : states) {
            UINotificationState seen;
            if (GetMatchingNotification(key, state.StateId, state.KeyWord, seen) &&
                seen.Status == UINotificationStatus::Outdated) {
                state = seen;
            }
        }
    }
    if (SaveNotificationByStateId()) {
        for (auto& [key, stored] : _dictNotifications) {
            for (UINotificationState& state : stored) {
                if (IsNew(state)) state.Status = UINotificationStatus::None;
            }
            const auto found = fresh.find(key);
            if (found == fresh.end()) {
                fresh.emplace(key, stored);
                continue;
            }
            for (const UINotificationState& state : stored) {
                if (!Matching(found->second, state.StateId, state.KeyWord)) found->second.push_back(state);
            }
        }
    }
    _dictNotifications = std::move(fresh);
    Save();
}

template <class TKey>
const UINotificationState* BaseNotifications<TKey>::Matching(const std::vector<UINotificationState>& states,
                                                             int stateId, std::string_view keyWord) {
    for (const UINotificationState& state : states) {
        if (state.StateId == stateId && state.KeyWord == keyWord) return &state;
    }
    return nullptr;
}

template <class TKey>
bool BaseNotifications<TKey>::GetMatchingNotification(const TKey& key, int stateId, std::string_view keyWord,
                                                      UINotificationState& notify) const {
    const UINotificationState* found = Matching(_dictNotifications.at(key), stateId, keyWord);
    notify = found ? *found : UINotificationState();
    return found != nullptr;
}

template <class TKey>
void BaseNotifications<TKey>::MarkAsOutdatedNotification(const TKey& key, std::string_view keyWord) {
    const auto found = _dictNotifications.find(key);
    if (found == _dictNotifications.end()) return;
    for (UINotificationState& state : found->second) {
        if (IsNew(state) && state.KeyWord == keyWord) state.Status = UINotificationStatus::Outdated;
    }
    Save();
}

template <class TKey>
void BaseNotifications<TKey>::MarkAsOutdatedAllNotification() {
    for (auto& [key, states] : _dictNotifications) {
        for (UINotificationState& state : states) {
            if (IsNew(state)) state.Status = UINotificationStatus::Outdated;
        }
    }
    Save();
}

template <class TKey>
int BaseNotifications<TKey>::GetCountNewNotifications() const {
    int count = 0;
    for (const auto& [key, states] : _dictNotifications) count += std::any_of(states.begin(), states.end(), IsNew);
    return count;
}

template <class TKey>
bool BaseNotifications<TKey>::IsHaveNewNotificationByKey(const TKey& key, std::string_view keyWord) const {
    const auto found = _dictNotifications.find(key);
    return found != _dictNotifications.end() &&
           std::any_of(found->second.begin(), found->second.end(),
                       [&](const UINotificationState& state) { return IsNew(state) && state.KeyWord == keyWord; });
}

template <class TKey>
void BaseNotifications<TKey>::Save() const {
    StoredNotifications stored;
    stored.reserve(_dictNotifications.size());
    for (const auto& [key, states] : _dictNotifications) stored.emplace_back(StoredName(key), states);
    WriteStoredNotifications(PlayerPrefsKey(), stored);
}

template <class TKey>
void BaseNotifications<TKey>::Load() {
    _dictNotifications.clear();
    try {
        for (auto& [name, states] : ReadStoredNotifications(PlayerPrefsKey())) {
            TKey key{};
            ReadStoredName(name, key);
            auto& list = _dictNotifications[key];
            list.insert(list.end(), states.begin(), states.end());
        }
    } catch (const std::invalid_argument&) {
        _dictNotifications.clear();
    }
}

}  // namespace lobby_ui
