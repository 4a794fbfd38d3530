/*
 * Turns opened, pending and pushed notifications into reports and offers them to the observer.
 * Each of the two Analytics methods builds a report, stores it in the optional of its kind and
 * calls RetryWaiting at once. A report that the observer is absent for, or refuses, stays there,
 * so RetryWaiting has to be called again from outside until it is accepted. The messages of one
 * report share its event key, and each has a key of its own.
 */
#include "core/notifications/notification_reporter.h"

#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/localization/locale.h"

namespace core {
namespace {

/// What was delivered longer ago is not reported.
constexpr TimeSpan OldNotificationTime = TimeSpan::FromHours(1);

template <class Enum>
std::optional<std::string> NameIgnoringCase(std::string_view text) {
    // Answers with the enumerator's own spelling, not the caller's: "OPEN_QUESTS" gives
    // "open_quests".
    for (const MetaEnumerator& each : TypeOf<Enum>().Enumerators) {
        if (EqualsIgnoreCase(each.Name, text)) return each.Name;
    }
    return std::nullopt;
}

std::string MessageTypeOf(const GameNotification::DataMap& data) {
    // The map is sorted by key, so with several callbacks the first in key order decides:
    // "open_lootbox" wins over "open_quests". Keys that name no callback are passed over.
    for (const auto& [key, value] : data) {
        if (const auto name = NameIgnoringCase<NotificationObtainCallBack>(key)) return *name;
    }
    return "none";
}

NotificationReport::Message MessageOf(const GameNotification& notification, Guid eventKey, bool clicked) {
    const auto tag = notification.Data.find(kNotificationLanguageKey);
    const auto language = tag == notification.Data.end() ? std::nullopt : NameIgnoringCase<SystemLanguage>(tag->second);
    // Zero without a delivery time, and negative for a notification that is still to come.
    const TimeSpan age = notification.DeliveryTime ? DateTime::Now() - *notification.DeliveryTime : TimeSpan();
    return {eventKey,
            Guid::NewGuid(),
            Truncate(age.TotalSeconds()),
            language.value_or("Unknown"),
            MessageTypeOf(notification.Data),
            IdText(notification),
            notification.Body,
            clicked};
}

std::string MessagesText(const NotificationReport& report) {
    std::vector<std::string> texts;
    texts.reserve(report.Messages.size());
    for (const auto& message : report.Messages) texts.push_back(message.ToString());
    return Join(", ", texts);
}

}  // namespace

std::string NotificationReport::Message::ToString() const {
    return Format("{0} {1} \"{2}\" click:{3}", MessageId, MessageType, Text, NotificationClick);
}

std::string IdText(const GameNotification& notification) {
    return notification.Id ? std::to_string(*notification.Id) : "";
}

std::string DataText(const GameNotification::DataMap& data) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : data) pairs.push_back(Format("{0}={1}", key, value));
    return Join(", ", pairs);
}

void NotificationReporter::AnalyticsOsNotification(const std::optional<GameNotification>& clicked,
                                                   std::span<const GameNotification> loaded) {
    NotificationReport report{.EventKey = Guid::NewGuid()};
    if (clicked) report.Messages.push_back(MessageOf(*clicked, report.EventKey, true));
    std::vector<std::string> ids;
    for (const GameNotification& each : loaded) {
        ids.push_back(IdText(each));
        // The age of one still to come is negative and passes this test too, so it is reported;
        // one delivered 61 minutes ago is not. The clicked notification was added above whatever
        // its age, and the id test keeps it from being reported twice.
        const bool recent = each.DeliveryTime && DateTime::Now() - *each.DeliveryTime <= OldNotificationTime;
        if (recent && (!clicked || clicked->Id != each.Id))
            report.Messages.push_back(MessageOf(each, report.EventKey, false));
    }
    Debug::Log("[GameNotificationsManager] - [AnalyticsOsNotification], clicked {0}, pending {1}",
               clicked ? IdText(*clicked) : "", Join(", ", ids));
    Debug::Log("[GameNotificationsManager] - [AnalyticsOsNotification], messages to log {0}", MessagesText(report));
    // Leaves a report that still waits in place, where an empty one would replace it.
    if (report.Messages.empty()) return;
    _delayedOsEvent = std::move(report);
    RetryWaiting();
}

void NotificationReporter::AnalyticsPushNotification(const PushMessage& message) {
    Debug::Log("[GameNotificationsManager] - [AnalyticsPushNotification], id {0}", message.Id);
    // A message without a notice is still reported, with empty texts.
    const PushMessage::Notice notice = message.Notification.value_or(PushMessage::Notice());
    NotificationReport report{.EventKey = Guid::NewGuid()};
    report.Messages.push_back({report.EventKey, Guid::NewGuid(), 0, notice.BodyLocalizationKey,
                               MessageTypeOf(message.Data), message.Id, notice.Body, true});
    Debug::Log("[GameNotificationsManager] - [AnalyticsPushNotification], messages to log {0}", MessagesText(report));
    _delayedServerEvent = std::move(report);
    RetryWaiting();
}

void NotificationReporter::RetryWaiting() {
    const auto& observer = Service<NotificationServices>().Observer;
    if (!observer) return;
    // Each kind is cleared on its own, so a refusal of one does not hold up the other.
    if (_delayedOsEvent && observer->OsNotification(*_delayedOsEvent)) _delayedOsEvent.reset();
    if (_delayedServerEvent && observer->PushNotification(*_delayedServerEvent)) _delayedServerEvent.reset();
}

}  // namespace core
