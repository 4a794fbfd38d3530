/*
 * Drives a download of asset packs to its end and supplies the desktop answers of the service
 * behind it. The downloader asks the service for a batch, then polls that shared batch frame by
 * frame, reporting mean progress, until it is done or has stood still too long. When a pack waits
 * for Wi-Fi, it pauses to ask the player about cellular data.
 */
#include "core/bundles/asset_packs.h"

#include "engine/platform/assets.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace core {
namespace {

using Batch = AssetPackService::Batch;

constexpr float kStallSeconds = 30;
constexpr float kLeastProgressStep = 0.0001f;
constexpr float kAskAgainSeconds = 5;
const char* const kDownloaderTag = "[BundleManager] - PlayAssetDeliveryDownloader: ";

void LogDownloader(const std::string& text) {
    EngineLog::Info(kDownloaderTag + text);
}

// Each of the three lines lists the packs in batch order, so the second entry of each belongs to
// the same pack.
void LogRequests(const Batch& batch) {
    std::vector<std::string> statuses, progresses, errors;
    for (const auto& pack : batch.Packs) {
        statuses.push_back(EnumName(pack.Status));
        progresses.push_back(Format("{0:0.##}", pack.Progress));
        errors.push_back(pack.Error.empty() ? "NoError" : pack.Error);
    }
    LogDownloader("requests status - " + Join("; ", statuses));
    LogDownloader("requests progress - " + Join("; ", progresses));
    LogDownloader("requests errors - " + Join("; ", errors));
}

bool WaitsForWifi(const Batch& batch) {
    const auto waits = [](const auto& pack) { return pack.Status == EAssetPackStatus::WaitingForWifi; };
    return std::any_of(batch.Packs.begin(), batch.Packs.end(), waits);
}

float MeanProgress(const Batch& batch) {
    float sum = 0;
    for (const auto& pack : batch.Packs) sum += pack.Progress;
    // Packs count equally whatever their size: 0.5 and 1 give 0.75. An empty batch counts as
    // complete, which also avoids a division by zero.
    return batch.Packs.empty() ? 1 : sum / static_cast<float>(batch.Packs.size());
}

// Both pointers are taken by value, so the service and the batch outlive the waits in here.
Task<> AskForCellularData(std::shared_ptr<AssetPackService> service, std::shared_ptr<Batch> batch) {
    LogDownloader("WaitingForWifi");
    const auto answer = co_await service->ConfirmCellularData();
    if (!answer.Error.empty()) {
        EngineLog::Error("[BundleManager] - GetCellularDataConfirmation: " + answer.Error);
    } else if (!answer.Value) {
        // After a refusal the question rests for five seconds, or less if no pack waits for Wi-Fi
        // any more.
        const float end = Time::Now() + kAskAgainSeconds;
        co_await WaitWhile([&] { return WaitsForWifi(*batch) && Time::Now() < end; });
    }
    // A frame before the loop asks again: a dialog that fails at once would otherwise hold the main thread for good.
    co_await NextFrame();
}

}  // namespace

bool AssetPackService::IsDownloaded(const std::string& pack) {
    return Assets::HasBundle(ToLower(pack));
}

std::shared_ptr<Batch> AssetPackService::Retrieve(const std::vector<std::string>&) {
    return nullptr;
}

Task<std::string> AssetPackService::Mount(std::string) {
    co_return "";
}

Task<AssetPackService::Answer<bool>> AssetPackService::ConfirmCellularData() {
    // The error makes AskForCellularData log and return after a frame, without the pause that a
    // refusal gets.
    co_return Answer<bool>{.Error = "Unavailable"};
}

Task<AssetPackService::Answer<int64_t>> AssetPackService::DownloadSize(std::string) {
    co_return Answer<int64_t>{.Error = "Unavailable"};
}

Task<> PlayAssetDeliveryDownloader(std::shared_ptr<AssetPackService> service, std::vector<std::string> packs,
                                   Callback<float> progress) {
    LogDownloader("retrieve bundles " + Join(", ", packs));
    const std::shared_ptr<Batch> batch = service->Retrieve(packs);
    if (!batch) {
        EngineLog::Error(std::string(kDownloaderTag) + "the service gave no request for " + Join(", ", packs));
        // Reports 1 although nothing was fetched: here and at the end, 1 means that the attempt is
        // over, not that the packs arrived.
        co_return progress(1);
    }

    LogDownloader("wait assetPackRequest");
    float lastProgress = 0;
    float changeTime = Time::Now();
    while (!batch->IsDone) {
        LogRequests(*batch);
        if (WaitsForWifi(*batch)) {
            co_await AskForCellularData(service, batch);
            // The time spent on the question must not count as a stall, so the clock starts anew.
            changeTime = Time::Now();
            continue;
        }
        co_await NextFrame();
        const float now = MeanProgress(*batch);
        // Compares with the last value that counted, not with the last frame, so slow progress
        // adds up: at 0.00004 a frame, the third frame passes the step and resets the clock.
        if (std::abs(lastProgress - now) > kLeastProgressStep) {
            lastProgress = now;
            changeTime = Time::Now();
        }
        if (Time::Now() - changeTime > kStallSeconds) {
            EngineLog::Error(std::string(kDownloaderTag) + "download progress not change more than 30 sec, try cancel");
            service->Cancel(*batch);
            // This exit does not report 1, so the caller's last figure stays where the download
            // stood.
            co_return co_await Delay(1);
        }
        progress(now);
    }
    LogDownloader("PlayAssetDeliveryDownloader complete");
    progress(1);
}

}  // namespace core
