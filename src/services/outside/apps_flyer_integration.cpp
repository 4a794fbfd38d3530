/*
 * Awake starts the attribution service, where there is one, and then puts it in the shared slot
 * that the static operations read. A filled slot is the only sign of having started, so a
 * milestone that comes earlier is dropped and not kept for later. Milestones go out through
 * SendMilestone, each guarded under its own event name.
 */
#include "services/outside/apps_flyer_integration.h"

#include "engine/platform/deployment.h"
#include "engine/platform/prefs.h"
#include "framework/log/debug.h"
#include "gamedata/progression/tier.h"
#include "services/outside/outside_services.h"

namespace services {
namespace {

constexpr int kLastReportedBattle = 20;
constexpr auto kAttributionLaunchKey = "AppsFlyer/FirstLaunch";

struct StartedAttribution {
    std::shared_ptr<IAttributionService> Running;
};

std::shared_ptr<IAttributionService>& Attribution() {
    return Service<StartedAttribution>().Running;
}

void SendMilestone(const std::string& name, const TextMap& values) {
    if (Attribution()) Guarded(name, [&] { Attribution()->SendEvent(name, values); });
}

}  // namespace

void AppsFlyerIntegration::Awake() {
    const auto service = Service<OutsideServices>().Attribution;
    if (!service) return;
    Debug::LogAnalytic("[AppsFlyerIntegration] - Awake: initializing...");
    // Connected before Start, so that notices raised during the start are logged too.
    service->Noticed.Connect(this, [](const std::string& notice, const std::string& text) {
        Debug::LogAnalytic("[AppsFlyerIntegration]-[{0}] not implemented {1}", notice, text);
    });
    service->Start(Deployment::Get("ATTRIBUTION_DEV_KEY"));
    Attribution() = service;

    // Read before the marker is written; in the other order no launch would count as the first.
    const bool isFirstLaunch = Prefs::GetInt(kAttributionLaunchKey) == 0;
    Prefs::SetInt(kAttributionLaunchKey, 1);
    Debug::LogAnalytic("[AppsFlyerIntegration] - Start: initialized, id {0}, debug mode {1}, is first launch {2}",
                       GetDeviceId(), false, isFirstLaunch);
}

bool AppsFlyerIntegration::IsStarted() {
    return Attribution() != nullptr;
}

std::string AppsFlyerIntegration::GetDeviceId() {
    return IsStarted() ? Attribution()->DeviceId() : "";
}

void AppsFlyerIntegration::BattleFinish(int battleNumber, const std::string& winState) {
    // Battle 20 is sent as af_battle_finish_20, while battle 21 sends nothing.
    if (battleNumber <= kLastReportedBattle)
        SendMilestone(Format("af_battle_finish_{0}", battleNumber), {{"af_win_state", winState}});
}

void AppsFlyerIntegration::LevelAchieved(int level, uint32_t hardMoney, uint32_t softMoney) {
    // The last level reported is one below TierSize. The amounts go as text, since an event
    // carries a map of texts.
    if (level >= ETierExt::TierSize) return;
    SendMilestone(Format("af_level_{0}_achieved", level),
                  {{"af_hard_money", std::to_string(hardMoney)}, {"af_soft_money", std::to_string(softMoney)}});
}

void AppsFlyerIntegration::EnableUnistallHandling(const std::string& token) {
    // This is no milestone event, so it checks for a started service itself.
    if (IsStarted()) Attribution()->SetUninstallToken(token);
}

void AppsFlyerIntegration::OpenFromPushNotification(const std::string& notificationId) {
    SendMilestone("af_opened_from_push_notification", {{"af_notification_id", notificationId}});
}

}  // namespace services
