#pragma once

#include "core/layer.h"
#include "engine/tasks/task.h"

namespace core {

/// The download of a set of bundles, as a screen shows it. Sizes are bytes.
class BundlesDownloadingData {
public:
    const Task<>& DownloadTask() const { return _downloadTask; }
    /// The record owns the task, and logs what it throws. Progress and speed start again from 0.
    void SetDownloadTask(Task<> task);
    bool IsDownloading() const { return !DownloadTask().IsDone(); }

    /// From 0 to 1.
    float DownloadProgress() const { return _downloadProgress; }
    void SetDownloadProgress(float progress);
    int64_t DownloadedSize() const { return SizeOf(_downloadProgress); }
    /// A second, sampled about once a second.
    int64_t DownloadSpeed() const { return IsDownloading() ? _downloadSpeed : 0; }

    // Both ask for what is still to download. The record must outlive the task.
    Task<> UpdateNeedDownloadSizeByBundleNames(std::vector<std::string> names);
    Task<> UpdateNeedDownloadSizeByAddressableNames(std::vector<std::string> names);

    int64_t FullDownloadSize = -1;  // until it has been asked for

    /// A download's progress handler: it stores a report only when its value changed, as a repeated value would
    /// sample the speed again and read as a standstill.
    auto ChangedProgressStore() {
        return [this](float share) {
            if (share != _downloadProgress) SetDownloadProgress(share);
        };
    }

private:
    int64_t SizeOf(float share) const;

    float _downloadProgress = 0;
    float _lastCatchDownloadProgress = 0;
    float _lastCatchDownloadSpeedTime = 0;
    int64_t _downloadSpeed = 0;
    Task<> _downloadTask;
};

}  // namespace core
