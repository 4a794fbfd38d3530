/*
 * Walks the shop bundles that become free after a time and brings each one's local notification in
 * line with the player's loot. A free time still ahead is scheduled, or kept if it already stands,
 * while one that has passed or is missing has its notification cancelled. The link between runs is
 * a preference for each bundle type, which holds the id of the notification that was sent.
 */
#include "lobby_service/host/free_bundle_notifications.h"

#include "core/game/game.h"
#include "core/notifications/notifications_manager.h"
#include "engine/platform/prefs.h"
#include "engine/text/parse.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"

namespace lobby_service {
namespace {

/// `key` is the preference that holds the notification's id.
void ScheduleFreeBundleNotice(GameNotificationsManager& manager, const std::string& key, DateTime deliveryTime) {
    int32_t existing = -1;
    if (manager.IsActualNotifyByTime(Prefs::GetString(key), deliveryTime, existing)) return;
    if (existing >= 0) manager.CancelNotification(existing);
    // Cleared before the new one is sent, so that the id just cancelled does not stay stored if
    // sending yields none.
    Prefs::SetString(key, "");
    const LocalNotificationInfo& info = core::Game::Info().LocalNotificationInfo();
    const std::string title = core::Game::LocalizerFunc(info.FreeBundleNotifyKeyTitle);
    const std::string body = core::Game::LocalizerFunc(info.FreeBundleNotifyKeyBody);
    // An empty text is only logged; the notification is still sent with it.
    if (title.empty() || body.empty()) {
        Debug::LogWarning("[ProfileClientDistributor] - UpdateFreeBundleLocalNotificationOnSync: title - " +
                          (title.empty() ? "null" : title) + ", body - " + (body.empty() ? "null" : body));
    }
    const auto sent = manager.CreateAndSendNotification(title, body, deliveryTime, info.FreeBundleNotifySmallIcon,
                                                        info.FreeBundleNotifyLargeIcon);
    Debug::Log(
        "[ProfileClientDistributor] - UpdateFreeBundleLocalNotificationOnSync: Send Notification {0} - {1} - {2}",
        title, body, deliveryTime);
    if (sent) Prefs::SetString(key, IdText(*sent));
}

/// Throws where the game has none, as the manager's own calls throw before it has started.
GameNotificationsManager& Manager() {
    GameNotificationsManager* manager = core::Game::GameNotificationsManager();
    if (!manager)
        throw std::logic_error(
            "[ProfileClientDistributor] - UpdateFreeBundleLocalNotificationOnSync: no notifications manager");
    return *manager;
}

}  // namespace

void UpdateFreeBundleNotifications(const LootStore& loot) {
    for (const ShopLootBoxInfo* bundle : core::Game::Info().Loot().AllShopBundles()) {
        const auto* extension = bundle->ExtensionAs<ShopLootBoxInfoBundleExt>();
        if (!extension || extension->FreeAfterTime <= 0) continue;
        const std::string key = "notify_freeBundle_" + bundle->Type().ToString();
        // The comparison is in UTC and only the delivery time is converted to local. Manager() is
        // called inside the two branches, so a pass with nothing to schedule or cancel does not
        // throw where there is no manager.
        if (const auto freeAt = loot.TryGetNextFreeBundleTime(bundle->Type()); freeAt && *freeAt > DateTime::UtcNow()) {
            ScheduleFreeBundleNotice(Manager(), key, freeAt->ToLocalTime());
        } else if (const auto id = TryParse<int32_t>(Prefs::GetString(key))) {
            Manager().CancelNotification(*id);
            Prefs::SetString(key, "");
        }
    }
}

}  // namespace lobby_service
