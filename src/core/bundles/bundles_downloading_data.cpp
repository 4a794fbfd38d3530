#include "core/bundles/bundles_downloading_data.h"

#include "core/bundles/bundle_manager.h"
#include "engine/frame/time.h"
#include "engine/math/math.h"

namespace core {

void BundlesDownloadingData::SetDownloadTask(Task<> task) {
    // Mends a negative speed: the first sample of a new download would measure from where the last one ended. The
    // sampling time stays, so the next sample still comes a second after the last.
    _downloadProgress = _lastCatchDownloadProgress = 0;
    _downloadSpeed = 0;
    _downloadTask = std::move(task);
    _downloadTask.LogErrors();
}

void BundlesDownloadingData::SetDownloadProgress(float progress) {
    _downloadProgress = progress;
    if (Time::UnscaledNow() - _lastCatchDownloadSpeedTime <= 1) return;
    _downloadSpeed = SizeOf(progress - std::exchange(_lastCatchDownloadProgress, progress));
    _lastCatchDownloadSpeedTime = Time::UnscaledNow();
}

int64_t BundlesDownloadingData::SizeOf(float share) const {
    return Truncate<int64_t>(share * static_cast<float>(FullDownloadSize));
}

Task<> BundlesDownloadingData::UpdateNeedDownloadSizeByBundleNames(std::vector<std::string> names) {
    FullDownloadSize = co_await BundleManager::GetDownloadSizeByBundleNames(std::move(names));
}

Task<> BundlesDownloadingData::UpdateNeedDownloadSizeByAddressableNames(std::vector<std::string> names) {
    FullDownloadSize = co_await BundleManager::GetDownloadSizeByAddressableName(std::move(names));
}

}  // namespace core
