/*
 * Looks up the box for a push message's key by a linear search, in which the first of several
 * equal keys wins.
 */
#include "gamedata/settings/local_notification_info.h"

namespace gamedata {

EntityType LocalNotificationInfo::GetFirebaseLootboxReward(std::string_view key) const {
    const auto found = std::find_if(_rewards.begin(), _rewards.end(), [&](auto& reward) { return reward.Key == key; });
    return found == _rewards.end() ? EntityType::None : found->LootBox;
}

}  // namespace gamedata
