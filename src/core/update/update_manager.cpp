/*
 * Every request first asks the service for fresh update information through `RequestInfo`, and
 * goes on only if that succeeds. Starting an update then polls the request that the service fills
 * in, once a frame, and copies its figures into `UpdateDownloadingProgress`.
 */
#include "core/update/update_manager.h"

#include "engine/text/format.h"
#include "engine/types/type_builder.h"

namespace core {
namespace {

constexpr auto kInfoErrorLine = "[UpdateManager] - StartUpdate: getUpdateInfoOperation error: ";

}  // namespace

std::string AppUpdateInfo::ToString() const {
    return Format("version {0}, {1}, flexible {2}, immediate {3}", AvailableVersionCode, EnumName(Status),
                  IsFlexibleUpdateReady, IsImmediateUpdateReady);
}

Task<std::optional<AppUpdateInfo>> UpdateManager::RequestInfo(std::string errorLine) {
    // The answer starts out as an error, so with no service set the lines below log it and return
    // nothing. A service's answer replaces it whole.
    IUpdateService::InfoAnswer answer{.Error = "Unavailable"};
    if (_service) answer = co_await _service->GetInfo();
    if (answer.Error.empty()) co_return answer.Info;
    EngineLog::Error(errorLine + answer.Error);
    co_return std::nullopt;
}

Task<AppUpdateInfo> UpdateManager::GetUpdateInfoAndroid() {
    const auto info = co_await RequestInfo("[UpdateManager] - IsReadyUpdate: ");
    if (info) EngineLog::Info(Format("[UpdateManager] - IsReadyUpdate: getUpdateInfoOperation.GetResult = {0}", *info));
    co_return info.value_or(AppUpdateInfo());
}

Task<> UpdateManager::StartUpdate(UpdateType typeUpdate) {
    co_await StartUpdateAndroid(typeUpdate);
}

Task<UpdateStatus> UpdateManager::StartUpdateAndroid(UpdateType typeUpdate) {
    const auto info = co_await RequestInfo(kInfoErrorLine);
    if (!info) co_return UpdateStatus::Failed;
    // Each kind has its own flag: asked for `Immediate` when only the flexible one is ready, this
    // ends as `Canceled` before `Start` is called.
    const bool allowed =
        typeUpdate == UpdateType::Immediate ? info->IsImmediateUpdateReady : info->IsFlexibleUpdateReady;
    if (!allowed) co_return UpdateStatus::Canceled;

    const auto request = _service->Start(typeUpdate);
    // Present with zeros from here on, even if the request is done at once and the loop never
    // runs.
    UpdateDownloadingProgress.emplace();
    while (!request->IsDone) {
        UpdateDownloadingProgress = request->Download;
        co_await NextFrame();
    }
    if (!request->Error.empty()) {
        EngineLog::Error("[UpdateManager] - StartUpdate: updateOperation error: " + request->Error);
        co_return UpdateStatus::Failed;
    }
    // Comes after the error check, which is why a failed download leaves its last figures behind.
    UpdateDownloadingProgress.reset();
    co_return request->Status;
}

Task<> UpdateManager::CompleteUpdateAndroid() {
    const auto info = co_await RequestInfo(kInfoErrorLine);
    if (!info) co_return;
    // The status is the one just fetched, not one remembered from `StartUpdate`.
    if (info->Status != UpdateStatus::Downloaded) {
        EngineLog::Error("[UpdateManager] - CompleteUpdate: update not be downloaded, current status: " +
                         EnumName(info->Status));
        co_return;
    }
    const std::string error = co_await _service->Complete();
    if (!error.empty()) EngineLog::Error("[UpdateManager] - StartUpdate: completeOperation error: " + error);
}

}  // namespace core
