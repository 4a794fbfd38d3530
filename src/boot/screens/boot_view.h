/*
 * Declares the boot screen and the battle address dialog it opens, with the states that the boot
 * flow sets on them. Outside code pushes states and progress in; the bindings read them back
 * through the getters.
 */
#pragma once

#include "boot/layer.h"
#include "core/bundles/bundle_manager.h"
#include "core/bundles/bundles_downloading_data.h"
#include "profile/stores/connection_id.h"
#include "ui/binding/bindable_behaviour.h"

namespace boot {

class AuthorizationView;

enum class StateGameLoad : int32_t {
    Prepare,
    GetInit,
    LoadBundles,
    Authorization,
    InitNetwork,
    SetupBattleAddress,
    LoadLobby,
    Complete
};
enum class StateLoadBundles : int32_t { Prepare, NoConnection, Load, ConfirmCellularData };

/// Asks for a battle server's address, and remembers it.
class SetupBattleAddressView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<SetupBattleAddressView>& type);

    void Open();
    void Close();
    std::string BattleAddress() const { return _battleAddress; }
    // Changes only the copy in memory; Close is what writes it to the preferences.
    void SetBattleAddress(std::string address) { _battleAddress = std::move(address); }

private:
    std::string _battleAddress;
};

/// The screen that the client shows while it boots.
class BootView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<BootView>& type);

    void SetStateGameLoad(boot::StateGameLoad state);
    void SetStateBundleLoad(StateLoadBundles state);
    // Sets the target, not the shown value. While a download runs, Update overwrites it with the
    // download's own progress.
    void SetLoadProgress(float progress) { _loadProgress = progress; }
    Task<ConnectionId> ShowAuthDialog();
    Task<std::string> ShowSetupBattleAddress();

    // The getter has the enum's name and hides it inside the class, hence the boot:: in front of
    // the type.
    boot::StateGameLoad StateGameLoad() const { return _stateGameLoad; }
    StateLoadBundles StateBundleLoad() const { return _stateBundleLoad; }
    bool IsGameLoad() const { return _stateGameLoad != boot::StateGameLoad::Complete; }
    // Rounds down, so 0.996 still reads 99 and 100 appears only when the bar is full.
    float PercentComplete() const { return std::floor(_smoothLoadProgress * 100); }
    // Megabytes.
    float FullDownloadSize() const;
    float DownloadedSize() const;
    float DownloadSpeed() const;
    void UseCellularData() { BundleManager::SetIsCellularDataConfirm(true); }

    void Update() override;

    // Update and the three size getters read this afresh at each call, so the screen keeps no
    // copies of the figures.
    core::BundlesDownloadingData BundlesDownloadingData;

private:
    Handle<AuthorizationView> _authorizationView;
    Handle<SetupBattleAddressView> _setupBattleAddressView;
    float _loadProgress = 0;
    float _smoothLoadProgress = 0;
    StateLoadBundles _stateBundleLoad = StateLoadBundles::Prepare;
    boot::StateGameLoad _stateGameLoad = boot::StateGameLoad::Prepare;
};

}  // namespace boot
