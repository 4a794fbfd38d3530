#pragma once

#include "core/layer.h"
#include "engine/tasks/task.h"

namespace core {

enum class EAssetPackStatus : uint8_t { Pending, Retrieving, Available, Loading, Loaded, Failed, WaitingForWifi };

/// A store's delivery of asset packs, each of which holds the bundle of its name. An error is its name, or empty.
/// This base is the desktop's form: the bundles are installed with the game, and nothing else can be had.
class AssetPackService {
public:
    struct Pack {
        EAssetPackStatus Status = EAssetPackStatus::Pending;
        float Progress = 0;
        std::string Error;
    };
    /// The service fills it in while the packs arrive.
    struct Batch {
        std::vector<Pack> Packs;
        bool IsDone = false;
    };
    template <class T>
    struct Answer {
        T Value{};
        std::string Error;
    };

    virtual ~AssetPackService() = default;
    virtual bool IsDownloaded(const std::string& pack);
    /// Null when the service takes no such request.
    virtual std::shared_ptr<Batch> Retrieve(const std::vector<std::string>& packs);
    virtual void Cancel(Batch&) {}
    /// Makes the pack's assets readable, and returns the error.
    virtual Task<std::string> Mount(std::string pack);
    virtual Task<Answer<bool>> ConfirmCellularData();
    virtual Task<Answer<int64_t>> DownloadSize(std::string pack);
};

/// Has `service` fetch the packs. A failed or stalled download ends normally: ask afterwards what is there.
Task<> PlayAssetDeliveryDownloader(std::shared_ptr<AssetPackService> service, std::vector<std::string> packs,
                                   Callback<float> progress);

}  // namespace core
