/*
 * Follows one download to its end and samples its speed as progress comes in.
 */
#include "net/game/bundles_downloading_data.h"

#include "engine/frame/time.h"

namespace net {

Task<> BundlesDownloadingData::Follow(Task<> download) {
    _downloadTask = std::move(download);
    _downloadProgress = _lastCatchDownloadProgress = 0;
    _downloadSpeed = 0;
    co_await WaitWhile([this] { return IsDownloading(); });
    // Reading the result passes a failed download's error on to the caller.
    _downloadTask.Result();
}

void BundlesDownloadingData::SetDownloadProgress(float progress) {
    _downloadProgress = progress;
    if (Time::UnscaledNow() <= _lastCatchDownloadSpeedTime + 1) return;
    // Going from 0.25 to 0.30 of 200 MB counts as about 10 MB.
    _downloadSpeed = BytesOf(progress - _lastCatchDownloadProgress);
    _lastCatchDownloadProgress = progress;
    _lastCatchDownloadSpeedTime = Time::UnscaledNow();
}

}  // namespace net
