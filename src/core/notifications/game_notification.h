#pragma once

#include "core/layer.h"
#include "engine/calendar/date_time.h"

namespace core {

/// What a notification may ask the lobby to do. The names are the keys of its data.
enum class NotificationObtainCallBack : int32_t {
    none,
    open_lootbox,
    open_quests,
    open_choose_match,
    reward_48hours_after_launch,
    reward_7days_after_launch
};

/// A message that the device shows at its time.
struct GameNotification {
    using DataMap = std::map<std::string, std::string>;

    bool operator==(const GameNotification&) const = default;

    std::optional<int32_t> Id;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string Group;
    std::string SmallIcon;
    std::string LargeIcon;
    DataMap Data;
    std::optional<int32_t> BadgeNumber;
    std::optional<DateTime> DeliveryTime;  // local
    bool Scheduled = false;                // the platform has it
};

/// The form in which pending notifications outlive the process.
Bytes EncodeNotifications(std::span<const GameNotification> notifications);
/// A damaged file gives none.
std::vector<GameNotification> DecodeNotifications(std::span<const uint8_t> file);

}  // namespace core
