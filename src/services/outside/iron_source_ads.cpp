/*
 * Turns the notices of the ads service into the one result that a caller of ShowRewardVideo
 * awaits. Init takes the service and connects to it, the Initialized notice then allows requests,
 * and later notices fill the result that the waiting task checks. Without a service the component
 * stays uninitialized and each request fails at once.
 */
#include "services/outside/iron_source_ads.h"

#include "engine/lifetime/scope_exit.h"
#include "engine/types/type_builder.h"

namespace services {

void IronSourceAds::Init(const std::string& adsAppKey) {
    _service = Service<OutsideServices>().Ads;
    if (!_service) return;
    // Connected before the service's Init, so that a notice raised inside that call is heard too.
    _service->Noticed.Connect(this, &IronSourceAds::OnNotice);
    _service->Init(adsAppKey);
}

Task<AdsShowResult> IronSourceAds::ShowRewardVideo(std::string id) {
    if (!_isInitialized) {
        EngineLog::Error("[IronSourceAds]-ShowRewardVideo: the ads are not initialized, placement " + id);
        co_return AdsShowResult::Failed;
    }
    const Handle<IronSourceAds> self = this;  // the caller owns this task
    const ScopeExit forget([self] {
        if (self) self->_rewardedVideoId.reset();
    });
    _rewardedVideoId = id;
    // A result left from the last video would end the wait below at once.
    _rewardedVideoResult.reset();
    EngineLog::Info("[IronSourceAds]-ShowRewardVideo: requested " + id);
    if (!_service->IsRewardedVideoAvailable()) co_return AdsShowResult::Failed;

    _service->ShowRewardedVideo(id);
    co_await WaitUntil([self] { return self->_rewardedVideoResult.has_value(); });
    co_return *_rewardedVideoResult;
}

void IronSourceAds::OnPause(bool paused) {
    if (!_service) return;
    EngineLog::Info(paused ? "[IronSourceAds]-OnPause: paused" : "[IronSourceAds]-OnPause: resumed");
    _service->SetPaused(paused);
}

void IronSourceAds::OnNotice(IAdsService::ENotice notice, const std::string& subject) {
    using enum IAdsService::ENotice;
    EngineLog::Info("[IronSourceAds]-" + EnumName(notice) + ": " + subject);
    if (notice == Initialized) _isInitialized = true;
    if (notice == Rewarded && _rewardedVideoId == subject) _rewardedVideoResult = AdsShowResult::Finished;
    // A close after the reward leaves Finished in place; a close with no result yet counts as
    // Skipped.
    if ((notice == Closed || notice == Ended) && !_rewardedVideoResult) _rewardedVideoResult = AdsShowResult::Skipped;
    if (notice == ShowFailed || notice == LoadFailed) _rewardedVideoResult = AdsShowResult::Failed;
}

}  // namespace services
