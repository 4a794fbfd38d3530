/*
 * Downloads the bundles of all maps and shows how far it has got. DownloadAllMaps rules out the
 * cases where nothing may start, then awaits Download, which creates _bundlesDownloadingData and
 * waits for the bundle task. That record's existence is what IsDownloading means: it bars a second
 * start and the way back, and lets the bound figures be read. Update copies its progress each
 * frame and smooths it for the view.
 */
#include "lobby_ui/rooms/download_all_maps_window.h"

#include <cmath>

#include "engine/frame/time.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/platform/device.h"
#include "engine/types/type_builder.h"
#include "gamedata/localization/locale.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {
namespace {

constexpr float kFirstProgress = 0.001f;  // shows that something has begun
constexpr float kDownloadPause = 1;
constexpr float kProgressSmoothing = 1.5f;

/// To two decimals.
float Megabytes(double bytes) {
    // Dividing by 10'000 gives hundredths of a megabyte, which are rounded and then scaled:
    // 1,234,567 bytes become 123.46, then 123, then 1.23. Negative input counts as 0.
    return static_cast<float>(RoundHalfEven(std::max(0.0, bytes) / 10'000) / 100);
}

SystemLanguage ArtworkLanguage() {
    // The whole code is compared, and one with no case here, such as "fr", gets English.
    const std::string& code = Device::Current().LanguageCode;
    if (code == "de") return SystemLanguage::German;
    return code == "ru" ? SystemLanguage::Russian : SystemLanguage::English;
}

bool MayUseConnection() {
    const ENetworkReachability reach = Device::Current().Reachability;
    // A local network is enough by itself; a carrier network also needs the player's confirmation.
    // Unreachable gives false.
    return reach == ENetworkReachability::ReachableViaLocalAreaNetwork ||
           (reach == ENetworkReachability::ReachableViaCarrierDataNetwork && BundleManager::IsCellularDataConfirm());
}

}  // namespace

void DownloadAllMapsWindow::Describe(TypeBuilder<DownloadAllMapsWindow>& type) {
    using Self = DownloadAllMapsWindow;
    type.Base<UIWindow>()
        .Bindable("IsDownloading", &Self::IsDownloading)
        .Bindable("Status", [](const Self& self) { return self._status; })
        .Bindable("DownloadProgress",
                  [](const Self& self) {
                      // The record is an empty optional outside a download, so this getter and the
                      // size and speed getters test IsDownloading before they dereference it.
                      return self.IsDownloading() ? self._bundlesDownloadingData->DownloadProgress() : 0.0f;
                  })
        .Bindable("PercentComplete", [](const Self& self) { return std::floor(self._smoothLoadProgress * 100); })
        .Bindable("FullDownloadSize",
                  [](const Self& self) {
                      return Megabytes(self.IsDownloading() ? self._bundlesDownloadingData->FullDownloadSize : 0);
                  })
        .Bindable("DownloadedSize",
                  [](const Self& self) {
                      return Megabytes(self.IsDownloading() ? self._bundlesDownloadingData->DownloadedSize() : 0);
                  })
        .Bindable("DownloadSpeed",
                  [](const Self& self) {
                      return Megabytes(self.IsDownloading() ? self._bundlesDownloadingData->DownloadSpeed() : 0);
                  })
        .Bindable("SystemLanguage", [](const Self&) { return ArtworkLanguage(); })
        .Callable("DownloadAllMaps", &Self::DownloadAllMaps);
}

bool DownloadAllMapsWindow::IsAllMapsDownloaded(const MetaGameView& metaGameView) {
    // Asks what is mounted, not how a download ended, so the same test serves before and after
    // one.
    return BundleManager::IsBundlesMounted(metaGameView.AllMapBundles().BundleNames());
}

void DownloadAllMapsWindow::Show(bool fromHistory) {
    // A running download keeps its record: the flow still writes to it, and dropping it here freed it under the flow.
    _status = IsAllMapsDownloaded(MetaGameView::Current()) ? EStatus::Success : EStatus::None;
    UIWindow::Show(fromHistory);
}

Task<> DownloadAllMapsWindow::DownloadAllMaps() {
    MetaGameView& lobby = MetaGameView::Current();
    // A second press during a download replaced the record that the first download still writes to.
    if (IsDownloading()) co_return;
    if (IsAllMapsDownloaded(lobby)) {
        _status = EStatus::Success;
        co_return RebindProperty("Status");
    }
    // Handled before MayUseConnection, which is false offline too and would bring up the cellular
    // question instead.
    if (Device::Current().Reachability == ENetworkReachability::NotReachable)
        co_return lobby.OpenNoInternetConnectionPopup();
    // The popup's answer isn't returned here. MayUseConnection is asked again afterwards, so a
    // refusal, or a connection lost meanwhile, ends the call without a download.
    if (!MayUseConnection()) co_await lobby.OpenConfirmUseCellularDataPopup();
    if (MayUseConnection()) co_await Download();
}

Task<> DownloadAllMapsWindow::Download() {
    // From here IsDownloading is true. The reference holds until the guard below resets the
    // optional.
    BundlesDownloadingData& record = _bundlesDownloadingData.emplace();
    record.SetDownloadProgress(kFirstProgress);
    RebindProperty({"IsDownloading", "Status"});
    // Declared before the guard, which reads it while being destroyed: locals go in reverse order.
    bool decided = false;
    // Runs on every way out, exceptions included. It holds a handle because the window may be gone
    // before the task ends.
    const ScopeExit finish([self = Handle<DownloadAllMapsWindow>(this), &decided] {
        if (!self) return;
        // An error ended the download: left in place, the record refused the way back for good, and the window said
        // nothing of the failure.
        if (!decided) self->_status = EStatus::Fail;
        self->_bundlesDownloadingData.reset();
        self->RebindProperty({"IsDownloading", "Status"});
    });

    const BundleManager::Names bundles = MetaGameView::Current().AllMapBundles().BundleNames();
    co_await Delay(kDownloadPause);
    co_await record.UpdateNeedDownloadSizeByBundleNames(bundles);
    record.SetDownloadTask(BundleManager::DownloadBundles(bundles, record.ChangedProgressStore()));
    co_await WaitWhile([&record] { return record.IsDownloading(); });
    co_await record.UpdateNeedDownloadSizeByBundleNames(bundles);
    // Judged by the mounted bundles, so a task that ended without delivering them all counts as a
    // failure.
    _status = IsAllMapsDownloaded(MetaGameView::Current()) ? EStatus::Success : EStatus::Fail;
    decided = true;
    // The record lives on through this pause, so the view still shows the download; the guard then
    // rebinds the new status.
    co_await Delay(kDownloadPause);
}

void DownloadAllMapsWindow::Update() {
    if (IsDownloading()) _loadProgress = _bundlesDownloadingData->DownloadProgress();
    // Closes a share of the gap each frame. At 0.02 s a frame that is 1.5 * 0.02 = 3%, so 0.5
    // moves towards 0.9 by 0.012.
    const float followed = Lerp(_smoothLoadProgress, _loadProgress, kProgressSmoothing * Time::Delta());
    // The easing only approaches its goal, so a finished download jumps to 1. The minimum keeps
    // the shown value from running ahead: when a new download starts at 0.001 after one that
    // reached 1, it drops at once.
    _smoothLoadProgress = _loadProgress >= 1 ? 1 : std::min(_loadProgress, followed);
    if (IsDownloading())
        RebindProperty({"DownloadProgress", "PercentComplete", "FullDownloadSize", "DownloadedSize", "DownloadSpeed"});
}

}  // namespace lobby_ui
