#pragma once

#include "boot/layer.h"
#include "boot/server/boot.h"
#include "core/bundles/asset_refs.h"
#include "gamedata/ids/entity_type.h"
#include "net/manager/init_data.h"
#include "profile/stores/connection_id.h"

namespace boot {

class BootView;

/// Leads the client from its first frame to the lobby, or straight into a battle.
class ClientBoot final : public Boot {
public:
    static constexpr std::string_view kScene = "start";

    static void Describe(TypeBuilder<ClientBoot>& type);

    void Awake() override;

    /// The match to play when the program starts from a map's scene.
    EntityType MapMatchToStart;

protected:
    Task<> Run() override { return BootClient(); }

private:
    Task<> BootClient();
    Task<> LoadBundles();
    Task<> DownloadMandatoryBundles();
    Task<std::optional<InitData>> LoadInitData();
    Task<> LoadGameView(std::optional<InitData> initData);
    Task<ConnectionId> Authorization();
    Task<> ConnectToLobby();
    Task<> ChooseTheEnd();
    Task<> LoadLobby();

    Task<> LoadBattle(bool isOnboardingMatch, std::string battleAddress);
    void FreezeCurrentMap();
    Task<> StartFromCustomMap(std::string mapName);
    Task<> ActivateCurrentMap();

    AssetRef _gameView;
    AssetRef _bootClientViewAssetRef;
    AssetRef _loaderView;
    BundleRef _mandatoryBundles;
    Handle<BootView> _bootView;
    std::string _mapEditorStartedFrom;
    std::vector<Handle<Object>> _activeMapRootsArray;
};

}  // namespace boot
