#pragma once

// What the notifications manager stands between. A desktop has neither a notification platform nor a push service.

#include "core/notifications/game_notification.h"
#include "engine/platform/guid.h"
#include "engine/tasks/task.h"

namespace core {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 0;
    bool ShowsBadge = false;
    bool ShowsLights = false;
    bool Vibrates = false;
    bool HighPriority = false;
    bool PublicOnLockScreen = false;
    std::vector<int64_t> VibrationPattern;
};

/// The device's service for local notifications.
class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;
    /// The first is the default one.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Marks it as scheduled, and gives it an id if it has none.
    virtual void Schedule(GameNotification& notification) = 0;
    virtual void Cancel(int32_t id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void Dismiss(int32_t id) = 0;
    virtual void DismissAllDisplayed() = 0;
    /// The one that brought the game to the front.
    virtual std::optional<GameNotification> LastNotification() = 0;
    virtual void SetForeground(bool inForeground) = 0;

    Signal<const GameNotification&> NotificationReceived;
};

struct PushMessage {
    struct Notice {
        std::string Title;
        std::string Body;
        std::string BodyLocalizationKey;
        std::vector<std::string> BodyLocalizationArgs;
    };

    std::string Id;
    std::string Type;
    std::string From;
    std::string To;
    int TimeToLive = 0;  // s
    bool OpenedTheGame = false;
    GameNotification::DataMap Data;
    std::optional<Notice> Notification;
};

/// A provider of push messages and dynamic links. It fires its signals on the main thread.
class IPushService {
public:
    virtual ~IPushService() = default;
    /// Empty when the service is available, else the status that says why not.
    virtual Task<std::string> CheckDependencies() = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    Signal<const PushMessage&> MessageReceived;
    Signal<const std::string&> TokenReceived;
    Signal<const std::string&> DynamicLinkReceived;
};

/// What analytics hears of some notifications.
struct NotificationReport {
    struct Message {
        std::string ToString() const;

        Guid EventKey;
        Guid MessageKey;
        int32_t NotificationShowDate = 0;  // seconds since its delivery
        std::string Language;
        std::string MessageType;
        std::string MessageId;
        std::string Text;
        bool NotificationClick = false;
    };

    Guid EventKey;
    std::vector<Message> Messages;
};

/// Analytics and install attribution, which lie above this layer.
class INotificationObserver {
public:
    virtual ~INotificationObserver() = default;
    /// Both answer false when they cannot take the report yet.
    virtual bool OsNotification(const NotificationReport& report) = 0;
    virtual bool PushNotification(const NotificationReport& report) = 0;
    virtual void OpenFromPushNotification(const std::string& messageId) = 0;
    virtual void EnableUnistallHandling(const std::string& token) = 0;
    virtual void SetDynamicLink(const std::string& url) = 0;
};

/// What is installed in this run: `Service<NotificationServices>()`. Any may be null.
struct NotificationServices {
    std::shared_ptr<INotificationPlatform> Platform;
    std::shared_ptr<IPushService> Push;
    std::shared_ptr<INotificationObserver> Observer;
};

}  // namespace core
