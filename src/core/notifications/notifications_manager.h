#pragma once

#include "core/notifications/notification_reporter.h"
#include "engine/scene/object.h"

namespace core {

enum class OperatingMode : int32_t {
    NoQueue = 1,
    Queue = 2,               // the platform gets notifications only when the game leaves the foreground
    ClearAndReschedule = 4,  // what is scheduled is cancelled and queued again when the game returns
    ClearNearestNotify = 8,  // nothing appears during play
};

enum class EUserProperty : int32_t { Level };

struct PendingNotification {
    GameNotification Notification;
    bool Reschedule = false;
};

/// Schedules the device's local notifications, hears push messages, and gathers from both what the lobby is to do.
/// Without a notification platform its operations do nothing; before Initialize they throw.
class GameNotificationsManager final : public Component {
public:
    using CallbackData = std::map<NotificationObtainCallBack, std::string>;
    /// The data key that holds the language a notification was written in.
    static constexpr auto LanguageKey = kNotificationLanguageKey;

    static void Describe(TypeBuilder<GameNotificationsManager>& type);

    void Initialize(std::span<const NotificationChannel> channels);
    bool Initialized() const { return _initialized; }
    const std::vector<PendingNotification>& PendingNotifications() const { return _pending; }

    std::optional<GameNotification> CreateAndSendNotification(const std::string& title, const std::string& body,
                                                              DateTime deliveryTime, const std::string& smallIcon = {},
                                                              const std::string& largeIcon = {},
                                                              const CallbackData& callbacks = {});
    /// The entry is valid until the pending list next changes.
    PendingNotification* ScheduleNotification(GameNotification notification);
    void CancelNotification(int32_t id);
    void CancelAllNotifications();
    void DismissNotification(int32_t id);
    void DismissAllNotifications();
    /// Whether the notification of that id is due at about that time. `existingId` is -1 when none is pending.
    bool IsActualNotifyByTime(std::string_view id, DateTime deliveryTime, int32_t& existingId);

    void SetUserProperty(EUserProperty key, const std::string& value);
    /// The notification that brought the game to the front; its callback data is gathered.
    std::optional<GameNotification> HandleLastNotification();

    void Awake() override;
    void Start() override { Spawn(ConnectPush()); }
    void OnDestroy() override;
    void Update() override;
    void OnPause(bool pause) override;

    /// By the names of NotificationObtainCallBack. The lobby acts on it and empties it.
    GameNotification::DataMap NotificationData;
    Signal<const PendingNotification&> LocalNotificationDelivered;
    Signal<const PendingNotification&> LocalNotificationExpired;

private:
    bool Has(OperatingMode flag) const { return (static_cast<int>(_mode) & static_cast<int>(flag)) != 0; }
    bool CheckPlatform() const;
    std::vector<PendingNotification>::iterator FindPending(std::optional<int32_t> id);
    void GatherCallbacks(const GameNotification::DataMap& data);
    void DropDue();
    void OnForegrounding();
    void OnBackgrounding();
    void HandOverQueue();
    void OnNotificationReceived(const GameNotification& notification);
    Task<> ConnectPush();
    void OnPushMessage(const PushMessage& message);

    OperatingMode _mode = OperatingMode::NoQueue;
    bool _autoBadging = true;

    std::shared_ptr<INotificationPlatform> _platform;
    std::vector<PendingNotification> _pending;
    NotificationReporter _reporter;
    bool _initialized = false;
    bool _inForeground = true;
};

}  // namespace core
