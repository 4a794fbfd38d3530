#pragma once

#include "core/bundles/asset_packs.h"
#include "engine/scene/scene.h"
#include "gamedata/design/asset_ref.h"

namespace engine {
class SpriteAtlas;
}

namespace core {

/// Finds, downloads, mounts and loads content by addressable name: an asset's path, with or without its extension.
/// A scene in scenes/ is also known by its bare name. Every `progress` hears 0 to 1.
class BundleManager {
public:
    using Names = std::vector<std::string>;
    using Progress = Callback<float>;

    /// Reads the manifest and the catalogue, and mounts what is present: from the data folder, or else from asset
    /// packs.
    static Task<> Init(bool useStreamingAssets);
    static void UseAssetPacks(std::shared_ptr<AssetPackService> service);

    /// Whether the player has agreed to downloads over a cellular connection.
    static bool IsCellularDataConfirm();
    static void SetIsCellularDataConfirm(bool confirmed);

    // Loading. A name that the catalogue lacks gives none.
    static bool IsAssetExistInCatalog(const std::string& name);
    /// Throws when the bundle is not mounted.
    static std::optional<LoadedAsset> LoadAssetSync(const std::string& name, const std::string& subObjectName = {});
    static Task<std::optional<LoadedAsset>> LoadAssetAsync(std::string name, std::string subObjectName = {},
                                                           Progress progress = {});
    static Task<std::optional<SceneLoadOperation>> LoadSceneAsync(std::string sceneName, bool allowSceneActivation,
                                                                  ELoadMode mode, Progress progress = {});
    /// Loads a sheet of sprites, unless its load is already under way.
    static void RequestAtlas(const std::string& name, Callback<SpriteAtlas> take);

    // Bundles
    static bool IsBundleDownloaded(const std::string& bundle, bool useCache = true);
    static bool IsBundlesDownloaded(const Names& bundles);
    static bool IsBundlesDownloadedByAssetIds(const Names& assets);
    static bool IsBundlesMounted(const Names& bundles);
    /// The bundle itself, then all that it needs.
    static Names GetAllBundleDependencies(const std::string& bundle);
    static Task<> MountAllBundles();
    static Task<> MountBundles(Names bundles);
    static Task<> DownloadBundles(Names bundles, Progress progress = {}, bool autoMount = true);
    static Task<> DownloadDependencies(Names assets, Progress progress = {});
    /// Bytes still to download; -1 without a network.
    static Task<int64_t> GetDownloadSizeByBundleNames(Names bundles);
    static Task<int64_t> GetDownloadSizeByAddressableName(Names assets);
};

}  // namespace core
