#pragma once

#include "engine/scene/object.h"
#include "services/layer.h"

namespace services {

/// Starts the install-attribution service and tells it of a new player's first milestones.
/// Until it has started, as for good on a desktop, every operation does nothing.
class AppsFlyerIntegration final : public Component {
public:
    static bool IsStarted();
    static std::string GetDeviceId();
    static void BattleFinish(int battleNumber, const std::string& winState);
    static void LevelAchieved(int level, uint32_t hardMoney, uint32_t softMoney);
    static void EnableUnistallHandling(const std::string& token);
    static void OpenFromPushNotification(const std::string& notificationId);

    void Awake() override;
};

}  // namespace services
