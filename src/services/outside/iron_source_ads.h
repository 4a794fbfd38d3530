#pragma once

#include "engine/scene/object.h"
#include "services/outside/outside_services.h"

namespace services {

enum class AdsShowResult : int32_t { Failed, Skipped, Finished };

/// Plays rewarded videos through the mediation service.
class IronSourceAds final : public Component {
public:
    /// False on a desktop: hide what offers an advert.
    static bool IsAvailable() { return Service<OutsideServices>().Ads != nullptr; }

    void Init(const std::string& adsAppKey);
    /// Only `Finished` has earned the reward.
    Task<AdsShowResult> ShowRewardVideo(std::string id);

    void OnPause(bool paused) override;

private:
    void OnNotice(IAdsService::ENotice notice, const std::string& subject);

    std::shared_ptr<IAdsService> _service;
    bool _isInitialized = false;
    std::optional<std::string> _rewardedVideoId;
    std::optional<AdsShowResult> _rewardedVideoResult;
};

}  // namespace services
