#pragma once

#include "core/layer.h"
#include "engine/tasks/task.h"

namespace core {

enum class UpdateType : int32_t { Flexible, Immediate };
enum class UpdateStatus : int32_t {
    Unknown,
    Pending,
    Installing,
    Installed,
    Failed,
    Downloading,
    Downloaded,
    Canceled
};

struct AppUpdateInfo {
    std::string ToString() const;

    int32_t AvailableVersionCode = 0;
    UpdateStatus Status = UpdateStatus::Unknown;
    bool IsFlexibleUpdateReady = false;
    bool IsImmediateUpdateReady = false;
};

struct UpdateDownloadingData {
    uint64_t TotalBytesToDownload = 0;
    uint64_t BytesDownloaded = 0;
    float DownloadProgress = 0;
};

/// A store's in-app update service. An error is its name, and empty when there is none.
class IUpdateService {
public:
    struct InfoAnswer {
        std::string Error;
        AppUpdateInfo Info;
    };
    /// The service fills it in while the update runs.
    struct Request {
        bool IsDone = false;
        std::string Error;
        UpdateStatus Status = UpdateStatus::Unknown;
        UpdateDownloadingData Download;
    };

    virtual ~IUpdateService() = default;
    virtual Task<InfoAnswer> GetInfo() = 0;
    virtual std::shared_ptr<const Request> Start(UpdateType type) = 0;
    /// Returns the error.
    virtual Task<std::string> Complete() = 0;
};

/// Asks the store for a newer version of the game and has it installed. Store errors are logged, never thrown.
class UpdateManager {
public:
    /// With no store, as on a desktop, every request fails as unavailable.
    void UseService(std::shared_ptr<IUpdateService> service) { _service = std::move(service); }

    Task<AppUpdateInfo> GetUpdateInfo() { return GetUpdateInfoAndroid(); }
    /// Runs until the download has ended, whatever its outcome.
    Task<> StartUpdate(UpdateType typeUpdate);
    Task<> CompleteUpdate() { return CompleteUpdateAndroid(); }

    // What the store's service is asked, one request each.
    Task<AppUpdateInfo> GetUpdateInfoAndroid();
    /// `Canceled` when the store does not allow that kind of update now.
    Task<UpdateStatus> StartUpdateAndroid(UpdateType typeUpdate);
    Task<> CompleteUpdateAndroid();

    /// Present while an update downloads, and after one that failed.
    std::optional<UpdateDownloadingData> UpdateDownloadingProgress;

private:
    Task<std::optional<AppUpdateInfo>> RequestInfo(std::string errorLine);

    std::shared_ptr<IUpdateService> _service;
};

}  // namespace core
