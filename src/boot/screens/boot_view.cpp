/*
 * Feeds the boot screen's bindings with the load state, a progress bar that eases toward its
 * target, and download figures in megabytes. The state setters store a value and then rebind the
 * names that depend on it, while Update moves the bar frame by frame. Both dialogs are awaited as
 * tasks, and the battle address is kept in the preferences between uses.
 */
#include "boot/screens/boot_view.h"

#include "boot/screens/authorization_view.h"
#include "engine/frame/time.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "gamedata/localization/locale.h"

namespace boot {
namespace {

constexpr std::string_view kBattleAddressKey = "Boot_SetupBattleAddress_Address";
constexpr float kBarEasingPerSecond = 1.5f;
constexpr float kAddressDialogSettleSeconds = 1;  // before the dialog is watched for its closing

// Counts a megabyte as 1,000,000 bytes and keeps two decimals: 1,234,567 bytes give 123.46, which
// rounds to 123 and comes out as 1.23.
float Megabytes(int64_t bytes) {
    return std::round(static_cast<float>(bytes) / 10'000) / 100;
}

}  // namespace

void SetupBattleAddressView::Describe(TypeBuilder<SetupBattleAddressView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Bindable("BattleAddress", &SetupBattleAddressView::BattleAddress, &SetupBattleAddressView::SetBattleAddress)
        .Callable("Close", &SetupBattleAddressView::Close);
}

void SetupBattleAddressView::Open() {
    _battleAddress = Prefs::GetString(kBattleAddressKey);
    Owner().SetActive(true);
    MakeBindReadyAndRebindAll();
}

// Deactivating the object is also what ends the wait in ShowSetupBattleAddress.
void SetupBattleAddressView::Close() {
    Prefs::SetString(kBattleAddressKey, _battleAddress);
    Owner().SetActive(false);
}

void BootView::Describe(TypeBuilder<BootView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_authorizationView", &BootView::_authorizationView)
        .Field("_setupBattleAddressView", &BootView::_setupBattleAddressView)
        .Bindable("StateGameLoad", &BootView::StateGameLoad)
        .Bindable("StateBundleLoad", &BootView::StateBundleLoad)
        .Bindable("IsGameLoad", &BootView::IsGameLoad)
        .Bindable("PercentComplete", &BootView::PercentComplete)
        .Bindable("SystemLanguage", [](const BootView&) { return SystemLanguage::English; })
        .Bindable("FullDownloadSize", &BootView::FullDownloadSize)
        .Bindable("DownloadedSize", &BootView::DownloadedSize)
        .Bindable("DownloadSpeed", &BootView::DownloadSpeed)
        .Callable("UseCellularData", &BootView::UseCellularData);
}

void BootView::SetStateGameLoad(boot::StateGameLoad state) {
    // These two stages each start the bar afresh. With only the shown value reset, it would climb
    // again toward the old target.
    if (state == boot::StateGameLoad::LoadBundles || state == boot::StateGameLoad::LoadLobby)
        _loadProgress = _smoothLoadProgress = 0;
    _stateGameLoad = state;
    RebindProperty({"StateGameLoad", "IsGameLoad"});
}

void BootView::SetStateBundleLoad(StateLoadBundles state) {
    _stateBundleLoad = state;
    RebindProperty("StateBundleLoad");
}

Task<ConnectionId> BootView::ShowAuthDialog() {
    return _authorizationView->ShowDialog();
}

Task<std::string> BootView::ShowSetupBattleAddress() {
    _setupBattleAddressView->Open();
    co_await Delay(kAddressDialogSettleSeconds);
    co_await WaitWhile([this] { return _setupBattleAddressView->Owner().ActiveInHierarchy(); });
    co_return _setupBattleAddressView->BattleAddress();
}

float BootView::FullDownloadSize() const {
    return Megabytes(BundlesDownloadingData.FullDownloadSize);
}

float BootView::DownloadedSize() const {
    return Megabytes(BundlesDownloadingData.DownloadedSize());
}

float BootView::DownloadSpeed() const {
    return Megabytes(BundlesDownloadingData.DownloadSpeed());
}

void BootView::Update() {
    if (BundlesDownloadingData.IsDownloading()) _loadProgress = BundlesDownloadingData.DownloadProgress();
    const float eased = Lerp(_smoothLoadProgress, _loadProgress, Clamp01(Time::Delta() * kBarEasingPerSecond));
    // Rises are eased, falls are immediate: with a target of 0.5 and a frame of 0.02 s, the bar
    // goes from 0 to 0.015, but a target below the shown value is taken at once by the min. A full
    // target skips the easing, which would otherwise only creep toward 1 and hold the floored
    // percentage at 99.
    _smoothLoadProgress = _loadProgress < 1 ? std::min(_loadProgress, eased) : 1;
}

}  // namespace boot
