#pragma once

#include "core/bundles/bundle_manager.h"
#include "net/layer.h"

namespace net {

/// One download of content, as a screen shows it.
class BundlesDownloadingData : public Trackable {
public:
    Task<> UpdateNeedDownloadSizeByBundleNames(BundleManager::Names names) {
        FullDownloadSize = co_await BundleManager::GetDownloadSizeByBundleNames(std::move(names));
    }
    Task<> UpdateNeedDownloadSizeByAddressableNames(BundleManager::Names names) {
        FullDownloadSize = co_await BundleManager::GetDownloadSizeByAddressableName(std::move(names));
    }

    /// What to give the download for its progress.
    BundleManager::Progress ProgressSink() { return {this, &BundlesDownloadingData::SetDownloadProgress}; }
    /// Keeps the download, and ends or fails when that does.
    Task<> Follow(Task<> download);

    bool IsDownloading() const { return !_downloadTask.IsDone(); }
    float DownloadProgress() const { return _downloadProgress; }
    void SetDownloadProgress(float progress);
    int64_t DownloadedSize() const { return BytesOf(_downloadProgress); }
    /// The bytes gained between the last two samples, which lie at least a second apart.
    int64_t DownloadSpeed() const { return IsDownloading() ? _downloadSpeed : 0; }

    int64_t FullDownloadSize = -1;  // until it has been measured

private:
    int64_t BytesOf(float share) const { return static_cast<int64_t>(share * static_cast<float>(FullDownloadSize)); }

    Task<> _downloadTask;
    float _downloadProgress = 0;
    int64_t _downloadSpeed = 0;
    float _lastCatchDownloadProgress = 0;
    float _lastCatchDownloadSpeedTime = 0;
};

}  // namespace net
