#pragma once

#include "core/notifications/notification_services.h"

namespace core {

/// The data key that holds the language a notification was written in.
inline constexpr auto kNotificationLanguageKey = "!language";

/// Tells analytics of opened and pending notifications. It holds back the newest report of each kind until it is taken.
class NotificationReporter {
public:
    void AnalyticsOsNotification(const std::optional<GameNotification>& clicked,
                                 std::span<const GameNotification> loaded);
    void AnalyticsPushNotification(const PushMessage& message);
    void RetryWaiting();

private:
    // A set report is one that waits: the optionals hold `_wasDelayedOsEvent` and `_wasDelayedServerEvent` too.
    std::optional<NotificationReport> _delayedOsEvent;
    std::optional<NotificationReport> _delayedServerEvent;
};

/// For log lines.
std::string IdText(const GameNotification& notification);
std::string DataText(const GameNotification::DataMap& data);

}  // namespace core
