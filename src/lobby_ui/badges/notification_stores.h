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

protected:
    /// With a history, news that was seen once stays seen even after it has been away.
    BaseNotifications(std::string playerPrefsKey, bool keepsHistory)
        : _playerPrefsKey(std::move(playerPrefsKey)), _keepsHistory(keepsHistory) {}

    /// The news that the profile holds now.
    virtual States CollectNotificationsLogic() const { return {}; }

private:
    void CarryOver(States& fresh) const;
    void Save() const;
    /// A text that cannot be read counts as empty.
    void Load();

    std::string _playerPrefsKey;
    bool _keepsHistory;
    bool _isLoad = false;
    States _dictNotifications;
};

struct NewOrUpgradeWeaponNotifications final : BaseNotifications {
    NewOrUpgradeWeaponNotifications() : BaseNotifications("NewOrUpgradeWeaponNotifies_", true) {}
    States CollectNotificationsLogic() const override;
};

struct NewOrUpgradeEquipmentNotifications final : BaseNotifications {
    NewOrUpgradeEquipmentNotifications() : BaseNotifications("NewOrUpgradeEquipmentNotifies_", true) {}
    States CollectNotificationsLogic() const override;
};

struct NewOrUpgradePerkNotifications final : BaseNotifications {
    NewOrUpgradePerkNotifications() : BaseNotifications("NewOrUpgradePerksNotifies_", true) {}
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
