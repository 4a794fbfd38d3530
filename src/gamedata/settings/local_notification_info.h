#pragma once

#include "gamedata/economy/loot_item.h"

namespace gamedata {

/// A box that a push message promises.
struct FirebaseReward {
    static void Describe(TypeBuilder<FirebaseReward>& type);

    std::string Key;
    EntityType LootBox;
};

/// What calls a player back to the game, and the reward for coming.
class LocalNotificationInfo {
public:
    static void Describe(TypeBuilder<LocalNotificationInfo>& type);

    /// `None` for an unknown key.
    EntityType GetFirebaseLootboxReward(std::string_view key) const;

    uint8_t DaysToReturnReward = 0;
    std::vector<LootItem> ReturnRewardLootboxPerTier2{ETierExt::kTableSize};
    int32_t TimeOfDayDelayReceiveNotification = 0;
    EntityType LootBoxId;

    // For each notification: the text keys of its title and body, and the names of its icons.
    std::string FreeBundleNotifyKeyTitle, FreeBundleNotifyKeyBody, FreeBundleNotifySmallIcon, FreeBundleNotifyLargeIcon;
    std::string LootBoxNotifyKeyTitle, LootBoxNotifyKeyBody, LootBoxNotifySmallIcon, LootBoxNotifyLargeIcon;
    std::string ReturnInGameNotifyKeyTitle, ReturnInGameNotifyKeyBody;
    std::string ReturnInGameNotifySmallIcon, ReturnInGameNotifyLargeIcon;
    std::string _16HoursMissNotifyKeyTitle, _16HoursMissNotifyKeyBody;
    std::string _16HoursMissNotifySmallIcon, _16HoursMissNotifyLargeIcon;
    std::string _32HoursMissNotifyKeyTitle, _32HoursMissNotifyKeyBody;
    std::string _32HoursMissNotifySmallIcon, _32HoursMissNotifyLargeIcon;

private:
    std::vector<FirebaseReward> _rewards;
};

}  // namespace gamedata
