/*
 * Keeps the list of pending local notifications in step with the platform, and passes push
 * messages on. Awake calls Initialize, which must run before anything is scheduled or cancelled
 * and which loads the saved list through OnForegrounding. While the game is in front, queued
 * notifications wait in _pending and Update removes those that fall due. When it goes to the back,
 * OnBackgrounding hands the queue to the platform and saves the list to a file; on return,
 * OnForegrounding rebuilds the list from that file. Opened notifications and pushes leave their
 * callbacks in NotificationData and go to the reporter.
 */
#include "core/notifications/notifications_manager.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace core {
namespace {

// Serves both as the id of the channel that Awake registers and as the group of the notifications
// made in CreateAndSendNotification.
constexpr auto _defaultChanel = "mirl_rukt_chanel";
constexpr auto _defaultFilename = "notifications.bin";
constexpr int kPopupImportance = 4;
// Used for two things: how far apart two delivery times may lie and still count as the same, and
// how close to its time ClearNearestNotify cancels a notification.
constexpr double kNearSeconds = 5;
constexpr double kTooLateToHandOverSeconds = 2;

std::string NotificationsFile() {
    return Files::Combine(Folders::Save(), _defaultFilename);
}

/// Without a delivery time, a notification is overdue.
double SecondsUntilDue(const GameNotification& notification) {
    // Minus infinity lies below each limit that callers compare with, so they need no separate
    // test for a missing time.
    return notification.DeliveryTime ? (*notification.DeliveryTime - DateTime::Now()).TotalSeconds() : -kInfinity;
}

// The locale from the settings wins; the device's language code stands in while there are no
// settings. A code outside the table gives Unknown, and CreateAndSendNotification then adds no
// language to the data.
SystemLanguage PlayersLanguage() {
    if (Game::Settings()) return Game::Settings()->Locale;
    static const std::map<std::string, SystemLanguage> kByCode{{"en", SystemLanguage::English},
                                                               {"de", SystemLanguage::German},
                                                               {"ru", SystemLanguage::Russian},
                                                               {"tr", SystemLanguage::Turkish},
                                                               {"uk", SystemLanguage::Ukrainian}};
    const auto known = kByCode.find(Device::Current().LanguageCode);
    return known == kByCode.end() ? SystemLanguage::Unknown : known->second;
}

template <class Method>
void TellObserver(Method method, const std::string& text) {
    // Without an observer the text is dropped, not kept for later.
    if (const auto& observer = Service<NotificationServices>().Observer) std::invoke(method, *observer, text);
}

}  // namespace

void GameNotificationsManager::Describe(TypeBuilder<GameNotificationsManager>& type) {
    type.Field("_mode", &GameNotificationsManager::_mode)
        .Field("_autoBadging", &GameNotificationsManager::_autoBadging);
}

void GameNotificationsManager::Awake() {
    Initialize(std::array{NotificationChannel{.Id = _defaultChanel,
                                              .Name = "MIRL Brasswhistle Chanel",
                                              .Description = "Local notifications",
                                              .Importance = kPopupImportance,
                                              .ShowsBadge = true,
                                              .Vibrates = true,
                                              .PublicOnLockScreen = true}});
    // Has to follow Initialize, which fills the list: without ClearAndReschedule, OnForegrounding
    // takes over all saved entries, overdue ones included.
    std::erase_if(_pending, [](const auto& entry) { return SecondsUntilDue(entry.Notification) <= 0; });
}

void GameNotificationsManager::Initialize(std::span<const NotificationChannel> channels) {
    // The flag is set even if there turns out to be no platform. Later calls then get false from
    // CheckPlatform and do nothing, instead of throwing.
    if (std::exchange(_initialized, true)) throw std::logic_error("NotificationsManager already initialized.");
    _platform = Service<NotificationServices>().Platform;
    if (!_platform) return;
    for (const NotificationChannel& channel : channels) _platform->RegisterChannel(channel);
    _platform->NotificationReceived.Connect(this, &GameNotificationsManager::OnNotificationReceived);
    OnForegrounding();
}

// Tells a mistake in the order of calls, which throws, from a device without a notification
// platform, which gives false and lets callers return quietly.
bool GameNotificationsManager::CheckPlatform() const {
    if (!_initialized) throw std::logic_error("Must call Initialize() first.");
    return _platform != nullptr;
}

std::optional<GameNotification> GameNotificationsManager::CreateAndSendNotification(
    const std::string& title, const std::string& body, DateTime deliveryTime, const std::string& smallIcon,
    const std::string& largeIcon, const CallbackData& callbacks) {
    Debug::Log("[GameNotificationsManager] - [CreateAndSendNotification] {0}:{1}:{2}", title, body, deliveryTime);
    if (!CheckPlatform()) return std::nullopt;

    GameNotification notification{.Title = title,
                                  .Body = body,
                                  .Group = _defaultChanel,
                                  .SmallIcon = smallIcon,
                                  .LargeIcon = largeIcon,
                                  .DeliveryTime = deliveryTime};
    // The enumerator's name is the key by which GatherCallbacks later finds the text again.
    for (const auto& [callback, text] : callbacks) notification.Data[EnumName(callback)] = text;
    if (PlayersLanguage() != SystemLanguage::Unknown) notification.Data[LanguageKey] = EnumName(PlayersLanguage());
    // The pointer cannot be null here, as ScheduleNotification gives null just when CheckPlatform
    // fails, and that was ruled out above.
    PendingNotification& entry = *ScheduleNotification(std::move(notification));
    // Under ClearAndReschedule, OnBackgrounding saves marked entries alone, so without this the
    // notification would be missing from the next start.
    entry.Reschedule = true;
    return entry.Notification;
}

// Hands the notification to the platform at once, or, with Queue and a delivery time, leaves it in
// the list until HandOverQueue. The pointer it returns leads into _pending and holds only until
// that list next changes.
PendingNotification* GameNotificationsManager::ScheduleNotification(GameNotification notification) {
    if (!CheckPlatform()) return nullptr;
    if (!Has(OperatingMode::Queue) || !notification.DeliveryTime) {
        _platform->Schedule(notification);
    } else if (!notification.Id) {
        // Two may be made within one tick of the clock, and two under one id would cancel and deliver each other.
        size_t hash = std::hash<std::string>()(DateTime::Now().ToString("yyMMddHHmmssffffff"));
        // The mask keeps ids from 0 to INT32_MAX, clear of the -1 that IsActualNotifyByTime uses
        // for none. A taken id leads to the next: if 41 is pending, 42 is tried.
        do {
            notification.Id = static_cast<int32_t>(hash++ & INT32_MAX);
        } while (FindPending(notification.Id) != _pending.end());
    }
    return &_pending.emplace_back(PendingNotification{std::move(notification)});
}

void GameNotificationsManager::CancelNotification(int32_t id) {
    if (!CheckPlatform()) return;
    // The platform is told even if the list has no such entry; DropDue relies on this for an entry
    // that it has just erased.
    _platform->Cancel(id);
    if (const auto entry = FindPending(id); entry != _pending.end()) _pending.erase(entry);
}

void GameNotificationsManager::CancelAllNotifications() {
    if (!CheckPlatform()) return;
    _platform->CancelAllScheduled();
    _pending.clear();
}

void GameNotificationsManager::DismissNotification(int32_t id) {
    if (CheckPlatform()) _platform->Dismiss(id);
}

void GameNotificationsManager::DismissAllNotifications() {
    if (CheckPlatform()) _platform->DismissAllDisplayed();
}

// Tells whether the notification with this id is still due at about the given time. The id is
// handed back even when the answer is false because the times differ, so the caller can tell an
// outdated entry from a missing one. With an entry due at 12:00:00, 12:00:04 gives true, while
// 12:00:05 gives false with existingId set.
bool GameNotificationsManager::IsActualNotifyByTime(std::string_view id, DateTime deliveryTime, int32_t& existingId) {
    existingId = -1;
    const std::optional<int32_t> number = TryParse<int32_t>(id);
    // Text that is no number must not reach FindPending, where an empty id would match an entry
    // that has none.
    const auto entry = number ? FindPending(number) : _pending.end();
    if (entry == _pending.end()) return false;
    existingId = *number;
    const std::optional<DateTime> due = entry->Notification.DeliveryTime;
    return due && std::abs((deliveryTime - *due).TotalSeconds()) < kNearSeconds;
}

void GameNotificationsManager::SetUserProperty(EUserProperty key, const std::string& value) {
    if (const auto& push = Service<NotificationServices>().Push) push->SetUserProperty(EnumName(key), value);
}

std::optional<GameNotification> GameNotificationsManager::HandleLastNotification() {
    std::optional<GameNotification> last = _platform ? _platform->LastNotification() : std::nullopt;
    if (!last) {
        Debug::Log("[GameNotificationsManager] - HandleLastNotification: null");
        return std::nullopt;
    }
    Debug::Log("[GameNotificationsManager] - [HandleLastNotification]: {0} - {1}, data {2}", last->Title, last->Body,
               DataText(last->Data));
    // The callbacks come from the entry in the list, not from what the platform returned. An
    // opened notification that is no longer pending adds none.
    if (const auto entry = FindPending(last->Id); entry != _pending.end()) GatherCallbacks(entry->Notification.Data);
    Debug::Log("[GameNotificationsManager] - [HandleLastNotification], total callbacks {0}",
               DataText(NotificationData));
    return last;
}

std::vector<PendingNotification>::iterator GameNotificationsManager::FindPending(std::optional<int32_t> id) {
    return std::find_if(_pending.begin(), _pending.end(),
                        [&](const auto& entry) { return entry.Notification.Id == id; });
}

void GameNotificationsManager::GatherCallbacks(const GameNotification::DataMap& data) {
    for (const MetaEnumerator& callback : TypeOf<NotificationObtainCallBack>().Enumerators) {
        // An insert does not overwrite, so a callback that is already waiting keeps its earlier
        // text. Other keys, such as the language, are left out.
        if (const auto pair = data.find(callback.Name); pair != data.end()) NotificationData.insert(*pair);
    }
}

void GameNotificationsManager::Update() {
    if (Has(OperatingMode::Queue)) DropDue();
    // Runs in each mode, as a report may be waiting for the observer whether or not notifications
    // are queued.
    _reporter.RetryWaiting();
}

void GameNotificationsManager::DropDue() {
    // Goes backwards, so that erasing an entry does not shift those still to be visited.
    for (size_t i = _pending.size(); i-- > 0;) {
        if (i >= _pending.size()) continue;  // a listener has shortened the list
        // A copy, because the entry is erased before listeners hear of it, and they may change the
        // list themselves.
        const PendingNotification entry = _pending[i];
        const double secondsLeft = SecondsUntilDue(entry.Notification);
        if (secondsLeft < 0) {
            _pending.erase(_pending.begin() + static_cast<ptrdiff_t>(i));
            LocalNotificationExpired(entry);
        }
        // Catches both the entries that have just expired and those about to: with 3 seconds left
        // an entry is cancelled, with 7 it stays. It is cancelled by id, as the index may be out
        // of date after a listener has run.
        if (Has(OperatingMode::ClearNearestNotify) && entry.Notification.Id && secondsLeft < kNearSeconds) {
            CancelNotification(*entry.Notification.Id);
        }
    }
}

void GameNotificationsManager::OnPause(bool pause) {
    // Acts on a change alone. The exchange stores the new state and compares the old one with it,
    // so a second pause in a row finds false == false and does not hand over and save again.
    if (!_platform || std::exchange(_inForeground, !pause) == !pause) return;
    if (pause) {
        OnBackgrounding();
    } else {
        OnForegrounding();
    }
}

void GameNotificationsManager::OnForegrounding() {
    Debug::Log("[GameNotificationsManager] - [OnForegrounding]");
    // Must come before the list is cleared, since HandleLastNotification looks up the callbacks
    // there.
    std::optional<GameNotification> clicked = HandleLastNotification();
    _platform->DismissAllDisplayed();
    _pending.clear();
    _platform->SetForeground(true);

    // A file that cannot be read becomes an empty text, which decodes to no notifications.
    const auto loaded = DecodeNotifications(AsBytes(Files::TryReadText(NotificationsFile()).value_or("")));
    std::vector<std::string> texts;
    for (const GameNotification& each : loaded) {
        // The test for an id keeps a clicked notification without one from matching a saved one
        // without one.
        if (clicked && clicked->Id && clicked->Id == each.Id) clicked = each;  // which carries the full data
        texts.push_back(Format("{0}={1} ({2})", IdText(each), each.Body, DataText(each.Data)));
    }
    const GameNotification shown = clicked.value_or(GameNotification());
    Debug::Log("[GameNotificationsManager] - [OnForegrounding]: clicked {0}-{1} ({2}), loaded {3}", IdText(shown),
               shown.Body, DataText(shown.Data), Join(", ", texts));
    _reporter.AnalyticsOsNotification(clicked, loaded);

    // In this mode the platform's schedule is emptied and rebuilt from the file, leaving out what
    // is overdue. Otherwise the platform keeps its schedule, and the entries below just go back
    // into the list.
    if (Has(OperatingMode::ClearAndReschedule)) _platform->CancelAllScheduled();
    for (const GameNotification& each : loaded) {
        if (!Has(OperatingMode::ClearAndReschedule)) {
            _pending.push_back({each});
        } else if (SecondsUntilDue(each) > 0) {
            // The mark is not part of the file and has to be set anew, or the next OnBackgrounding
            // would not save the entry. With Queue, this call does not reach the platform yet: the
            // entry waits for HandOverQueue.
            ScheduleNotification(each)->Reschedule = true;
        }
    }
}

void GameNotificationsManager::OnBackgrounding() {
    _platform->SetForeground(false);
    // Comes before saving, as the loop below keeps just what is marked as scheduled, and queued
    // entries get that mark here.
    if (Has(OperatingMode::Queue)) HandOverQueue();

    std::vector<GameNotification> saved;
    for (const auto& [notification, reschedule] : _pending) {
        // Without ClearAndReschedule all entries qualify. With it, an entry needs the Reschedule
        // mark and a delivery time, as OnForegrounding could not schedule it again otherwise.
        const bool wanted = !Has(OperatingMode::ClearAndReschedule) || (reschedule && notification.DeliveryTime);
        if (wanted && notification.Scheduled) saved.push_back(notification);
    }
    Files::Write(NotificationsFile(), EncodeNotifications(saved));
}

void GameNotificationsManager::HandOverQueue() {
    // Unscheduled entries due in under 2 seconds are dropped, not delivered late. Those that the
    // platform already has stay in the list, whatever their time.
    std::erase_if(_pending, [](const auto& entry) {
        return !entry.Notification.Scheduled && SecondsUntilDue(entry.Notification) < kTooLateToHandOverSeconds;
    });
    const auto hasBadge = [](const auto& entry) { return entry.Notification.BadgeNumber.has_value(); };
    // A single badge number set by a caller turns the automatic numbering off for the whole list.
    const bool numbersBadges = _autoBadging && std::none_of(_pending.begin(), _pending.end(), hasBadge);
    if (numbersBadges) {
        const auto due = [](const auto& entry) {
            // Puts entries without a time at the end.
            return entry.Notification.DeliveryTime.value_or(DateTime::MaxValue());
        };
        std::stable_sort(_pending.begin(), _pending.end(),
                         [&](const auto& a, const auto& b) { return due(a) < due(b); });
        int32_t badge = 0;
        for (auto& [notification, reschedule] : _pending) {
            // Counts up in order of delivery, so the badge grows with each one shown: entries due
            // in 10, 20 and 30 minutes get 1, 2 and 3. Entries that are skipped use up no number.
            if (!notification.Scheduled && notification.DeliveryTime) notification.BadgeNumber = ++badge;
        }
    }
    for (auto entry = _pending.rbegin(); entry != _pending.rend(); ++entry) {
        if (!entry->Notification.Scheduled) _platform->Schedule(entry->Notification);
        // Removes the automatic number once the platform has been given the notification. If it
        // stayed, the next hand-over would take it for a caller's own and number nothing.
        if (numbersBadges && entry->Notification.DeliveryTime) entry->Notification.BadgeNumber.reset();
    }
}

void GameNotificationsManager::OnDestroy() {
    if (const auto& push = Service<NotificationServices>().Push) push->DynamicLinkReceived.Disconnect(this);
    if (_platform) _platform->NotificationReceived.Disconnect(this);
    // From here on OnNotificationReceived ignores deliveries, and a later OnPause(true) counts as
    // no change, so it saves nothing.
    _inForeground = false;
}

void GameNotificationsManager::OnNotificationReceived(const GameNotification& notification) {
    const auto entry = FindPending(notification.Id);
    // Deliveries in the background change nothing here; the list is rebuilt on return to the
    // front.
    if (!_inForeground || entry == _pending.end()) return;
    // Taken out of the list before the signal fires, since the erase ends the iterator's validity
    // and a listener may schedule or cancel in turn.
    const PendingNotification delivered = std::move(*entry);
    _pending.erase(entry);
    LocalNotificationDelivered(delivered);
}

Task<> GameNotificationsManager::ConnectPush() {
    // A copy of the shared pointer, which keeps the service alive while the coroutine waits below.
    const std::shared_ptr<IPushService> push = Service<NotificationServices>().Push;
    if (!push) co_return;
    // The signals are connected after this check has passed, so with an unavailable service no
    // handler is attached.
    if (const std::string status = co_await push->CheckDependencies(); !status.empty()) {
        co_return Debug::LogError("[GameNotificationsManager] - The push service's dependencies are not available: {0}",
                                  status);
    }
    push->MessageReceived.Connect(this, &GameNotificationsManager::OnPushMessage);
    push->TokenReceived.Connect(this, [](const std::string& token) {
        Debug::Log("[GameNotificationsManager] - A registration token was received");
        TellObserver(&INotificationObserver::EnableUnistallHandling, token);
    });
    push->DynamicLinkReceived.Connect(
        this, [](const std::string& url) { TellObserver(&INotificationObserver::SetDynamicLink, url); });
}

void GameNotificationsManager::OnPushMessage(const PushMessage& message) {
    const PushMessage::Notice notice = message.Notification.value_or(PushMessage::Notice());
    Debug::Log(
        "[GameNotificationsManager] - Push {0} of type {1} from {2} to {3}, lives {4} s, opened {5}, data {6}: {7} - "
        "{8} ({9}: {10})",
        message.Id, message.Type, message.From, message.To, message.TimeToLive, message.OpenedTheGame,
        DataText(message.Data), notice.Title, notice.Body, notice.BodyLocalizationKey,
        Join(", ", notice.BodyLocalizationArgs));
    // Done for each push, whether or not it opened the game. Unlike a local notification, a push
    // brings its callbacks in its own data and needs no entry in the list.
    GatherCallbacks(message.Data);
    if (message.OpenedTheGame) TellObserver(&INotificationObserver::OpenFromPushNotification, message.Id);
    _reporter.AnalyticsPushNotification(message);
}

}  // namespace core
