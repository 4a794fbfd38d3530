#pragma once

#include "boot/layer.h"
#include "boot/server/boot.h"
#include "core/bundles/asset_refs.h"
#include "engine/video/video_clip.h"
#include "gamedata/ids/entity_type.h"
#include "net/manager/init_data.h"
#include "profile/stores/connection_id.h"

namespace boot {

class BootView;

/// Leads the client from its first frame to the lobby, or straight into a battle.
class ClientBoot final : public Boot {
public:
    static constexpr std::string_view kScene = "start";
    /// However long the start video is, the boot goes on after this many seconds.
    static constexpr float kStartVideoLongest = 15.233f;

    static void Describe(TypeBuilder<ClientBoot>& type);

    void Awake() override;

    /// The match to play when the program starts from a map's scene.
    EntityType MapMatchToStart;

    /// Whether the start video has been shown on this save folder: only the first start plays it.
    static bool IsStartVideoWasShow();
    static void SetIsStartVideoWasShow(bool shown);

protected:
    Task<> Run() override { return BootClient(); }

private:
    Task<> BootClient();
    Task<> PlayStartVideo();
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
    std::shared_ptr<VideoClip> _startVideo;  // none once the boot is past it
    Handle<BootView> _bootView;
    std::string _mapEditorStartedFrom;
    std::vector<Handle<Object>> _activeMapRootsArray;
};

}  // namespace boot
