#pragma once

#include "lobby_ui/badges/notification_keys.h"

namespace lobby_ui {

enum class UINotificationStatus : int32_t { None, New, Outdated };

/// One piece of news about a thing. It is the same news while both the id and the key word are.
struct UINotificationState {
    bool operator==(const UINotificationState&) const = default;

    int32_t StateId = 0;
    UINotificationStatus Status = UINotificationStatus::None;
    std::string KeyWord;
};

/// Decides which things of one kind deserve a badge, and keeps in the preferences which badges have been seen.
/// A key is a thing's `StoredName`.
// A store keeps each key under its stored name (StoredName in notification_keys.h), so that one class serves every
// key type: weapons, contracts, battle variants and loot slots alike.
class BaseNotifications {
public:
    using States = std::map<std::string, std::vector<UINotificationState>>;

    virtual ~BaseNotifications() = default;

    void CollectNotifications();
    void MarkAsOutdatedNotification(const std::string& key, std::string_view keyWord);
    void MarkAsOutdatedAllNotification();
    /// Of things, however many pieces of news each has.
    int GetCountNewNotifications() const;
    bool IsHaveNewNotificationByKey(const std::string& key, std::string_view keyWord) const;
    /// Where the store is kept.
    const std::string& PlayerPrefsKey() const { return _playerPrefsKey; }
    /// Whether the kind keeps a history of past states.
    bool SaveNotificationByStateId() const { return _keepsHistory; }

protected:
    /// With a history, news that was seen once stays seen even after it has been away.
    BaseNotifications(std::string playerPrefsKey, bool keepsHistory)
        : _playerPrefsKey(std::move(playerPrefsKey)), _keepsHistory(keepsHistory) {}

    /// The news that the profile holds now.
    virtual States CollectNotificationsLogic() const { return {}; }

private:
    /// The first state of a key that the map holds with that key word and state id, or none.
    static std::optional<UINotificationState> GetMatchingNotification(const std::vector<UINotificationState>& states,
                                                                      int stateId, std::string_view keyWord);
    void CarryOver(States& fresh) const;
    void Save() const;
    /// A text that cannot be read counts as empty.
    void Load();

    std::string _playerPrefsKey;
    bool _keepsHistory;
    bool _isLoad = false;
    States _dictNotifications;
};

/// The stores keyed by a thing's type, which keep a history.
struct EntityTypeNotification : BaseNotifications {
protected:
    explicit EntityTypeNotification(std::string playerPrefsKey) : BaseNotifications(std::move(playerPrefsKey), true) {}
};

struct NewOrUpgradeWeaponNotifications final : EntityTypeNotification {
    NewOrUpgradeWeaponNotifications() : EntityTypeNotification("NewOrUpgradeWeaponNotifies_") {}
    States CollectNotificationsLogic() const override;
};

struct NewOrUpgradeEquipmentNotifications final : EntityTypeNotification {
    NewOrUpgradeEquipmentNotifications() : EntityTypeNotification("NewOrUpgradeEquipmentNotifies_") {}
    States CollectNotificationsLogic() const override;
};

struct NewOrUpgradePerkNotifications final : EntityTypeNotification {
    NewOrUpgradePerkNotifications() : EntityTypeNotification("NewOrUpgradePerksNotifies_") {}
};

struct NewBattleVariantNotification final : BaseNotifications {
    NewBattleVariantNotification() : BaseNotifications("NewBattleVariantNotifies_", true) {}
};

struct LootboxReadyNotification final : BaseNotifications {
    LootboxReadyNotification() : BaseNotifications("LootboxReadyNotifies_", false) {}
    States CollectNotificationsLogic() const override;
};

class ContractNotifications final : public BaseNotifications {
public:
    explicit ContractNotifications(EQuestGroup group);
    States CollectNotificationsLogic() const override;

private:
    EQuestGroup _group;
};

}  // namespace lobby_ui
