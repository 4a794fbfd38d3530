#include "core/bundles/bundle_manager.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/bundles/asset_refs.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace core {
namespace {

using Names = BundleManager::Names;
using Progress = BundleManager::Progress;

constexpr auto kCellularKey = "BundleManager.IsCellularDataConfirm";
constexpr float kDownloadShare = 0.9f;      // of a load's progress
constexpr float kSceneReadProgress = 0.9f;  // of a scene that is read and waits for its activation
constexpr float kSceneShare = 0.9f;         // of what is left after the download

struct BundleState {
    bool UseStreamingAssets = true;
    std::shared_ptr<AssetPackService> Packs = std::make_shared<AssetPackService>();
    std::map<std::string, Names> Manifest;       // each bundle's direct dependencies
    std::map<std::string, std::string> Catalog;  // each addressable name's bundle
    std::set<std::string> Mounted;               // in lower case
    std::map<std::string, bool> Downloaded;
    std::set<std::string> AtlasRequests;
};

BundleState& Bundles() {
    return Service<BundleState>();
}

void LogBundles(const std::string& text) {
    EngineLog::Info("[BundleManager] - " + text);
}

void LogBundleError(const std::string& text) {
    EngineLog::Error("[BundleManager] - " + text);
}

const std::string* BundleHolding(const std::string& asset) {
    const auto& catalog = Bundles().Catalog;
    auto entry = catalog.find(asset);
    if (entry == catalog.end()) entry = catalog.find(asset.substr(0, asset.rfind('.')));
    return entry == catalog.end() ? nullptr : &entry->second;
}

bool AddOnce(Names& names, const std::string& name) {
    if (std::count(names.begin(), names.end(), name)) return false;
    names.push_back(name);
    return true;
}

Names BundlesHolding(const Names& assets) {
    Names bundles;
    for (const std::string& asset : assets) {
        if (const std::string* bundle = BundleHolding(asset)) AddOnce(bundles, *bundle);
    }
    return bundles;
}

void AddWithDependencies(Names& closure, const std::string& bundle) {
    const auto entry = Bundles().Manifest.find(bundle);
    if (!AddOnce(closure, bundle) || entry == Bundles().Manifest.end()) return;
    for (const std::string& dependency : entry->second) AddWithDependencies(closure, dependency);
}

template <class Table>
Table ReadTable(const std::string& bundle, const std::string& asset) {
    if (!Bundles().Mounted.contains(bundle)) throw std::runtime_error("The bundle " + bundle + " is not mounted");
    return nlohmann::json::parse(Assets::ReadText(bundle + "/" + asset)).get<Table>();
}

/// Returns whether the bundle is mounted afterwards.
Task<bool> EnsureMounted(std::string bundle, Progress progress) {
    if (!Bundles().Mounted.contains(bundle)) {
        co_await BundleManager::DownloadBundles({bundle}, [progress](float done) { progress(done * kDownloadShare); });
    }
    co_return Bundles().Mounted.contains(bundle);
}

Task<> LoadAtlas(std::string name, Callback<std::shared_ptr<Texture>> take) {
    const ScopeExit release([&] { Bundles().AtlasRequests.erase(name); });
    const auto atlas = co_await LoadAssetTyped<Texture>(AssetRef(name));
    if (!atlas) throw std::runtime_error("There is no atlas " + name);
    LogBundles(Format("Init: atlas - {0} loading DONE!!, tag - {1}, spriteCount - {2}", atlas->Name, name, 1));
    take(atlas);
}

}  // namespace

void SceneLoadOperation::AllowSceneActivation() {
    if (!std::exchange(_isDone, true)) _scene = Scenes::Load(_sceneName, _mode);
}

Task<> BundleManager::Init(bool useStreamingAssets) {
    LogBundles(Format("Init: useStreamingAssets: {0}", useStreamingAssets));
    Bundles().UseStreamingAssets = useStreamingAssets;
    LogBundles("Init: Download and mount Android ");
    co_await DownloadBundles({"Android"});
    LogBundles("Init: Download and catalog Android ");
    co_await DownloadBundles({"catalog"});
    LogBundles("Init: load manifest from android, mounted: " +
               std::string(Bundles().Mounted.contains("android") ? "yes" : "no"));
    Bundles().Manifest = ReadTable<std::map<std::string, Names>>("android", "manifest.json");
    LogBundles("Init: get catalog");
    Bundles().Catalog = ReadTable<std::map<std::string, std::string>>("catalog", "catalog.json");
    LogBundles("Init: MountAllBundles");
    co_await MountAllBundles();
}

void BundleManager::UseAssetPacks(std::shared_ptr<AssetPackService> service) {
    Bundles().Packs = std::move(service);
}

bool BundleManager::IsCellularDataConfirm() {
    return Prefs::GetInt(kCellularKey) == 1;
}

void BundleManager::SetIsCellularDataConfirm(bool confirmed) {
    Prefs::SetInt(kCellularKey, confirmed);
}

bool BundleManager::IsAssetExistInCatalog(const std::string& name) {
    return BundleHolding(name) != nullptr;
}

std::optional<LoadedAsset> BundleManager::LoadAssetSync(const std::string& name, const std::string& subObjectName) {
    const std::string* bundle = BundleHolding(name);
    if (!bundle) return std::nullopt;
    if (!Bundles().Mounted.contains(*bundle)) {
        throw std::runtime_error(
            "Asset bundle " + *bundle +
            " not mounted to file system, can not load sync, before download dependencies all use load asset async");
    }
    return LoadedAsset{name, subObjectName};
}

Task<std::optional<LoadedAsset>> BundleManager::LoadAssetAsync(std::string name, std::string subObjectName,
                                                               Progress progress) {
    if (const std::string* bundle = BundleHolding(name)) {
        if (!co_await EnsureMounted(*bundle, progress)) co_return std::nullopt;
        co_await NextFrame();
    }
    progress(1);
    co_return LoadAssetSync(name, subObjectName);
}

Task<std::optional<SceneLoadOperation>> BundleManager::LoadSceneAsync(std::string sceneName, bool allowSceneActivation,
                                                                      ELoadMode mode, Progress progress) {
    LogBundles(Format("LoadSceneAsync: {0} mode:{1}", sceneName, EnumName(mode)));
    const std::string* bundle = BundleHolding(sceneName);
    if (!bundle) {
        LogBundleError("LoadSceneAsync: Scene not in any bundle " + sceneName);
        progress(1);
        co_return std::nullopt;
    }
    const float base = Bundles().Mounted.contains(*bundle) ? 0 : kDownloadShare;
    const bool mounted = co_await EnsureMounted(*bundle, progress);
    co_await NextFrame();
    // None, not an idle operation, when the bundle did not mount: an operation would pass a scene that never loaded
    // for one that did.
    std::optional<SceneLoadOperation> operation;
    if (mounted) {
        progress(base + (1 - base) * kSceneReadProgress * kSceneShare);
        operation.emplace(sceneName, mode);
        if (allowSceneActivation) operation->AllowSceneActivation();
        co_await NextFrame();
    }
    progress(1);
    co_return operation;
}

void BundleManager::RequestAtlas(const std::string& name, Callback<std::shared_ptr<Texture>> take) {
    if (!Bundles().AtlasRequests.insert(name).second) {
        return EngineLog::Warning("[BundleManager] - Init: atlas " + name + " already requested");
    }
    LogBundles("Init: requestAtlas - " + name);
    SpawnGlobal(LoadAtlas(name, std::move(take)));
}

bool BundleManager::IsBundleDownloaded(const std::string& bundle, bool useCache) {
    BundleState& state = Bundles();
    if (const auto known = state.Downloaded.find(bundle); useCache && known != state.Downloaded.end())
        return known->second;
    return state.Downloaded[bundle] =
               state.UseStreamingAssets ? Assets::HasBundle(ToLower(bundle)) : state.Packs->IsDownloaded(bundle);
}

bool BundleManager::IsBundlesDownloaded(const Names& bundles) {
    return std::all_of(bundles.begin(), bundles.end(), [](auto& bundle) { return IsBundleDownloaded(bundle); });
}

bool BundleManager::IsBundlesDownloadedByAssetIds(const Names& assets) {
    return IsBundlesDownloaded(BundlesHolding(assets));
}

bool BundleManager::IsBundlesMounted(const Names& bundles) {
    return std::all_of(bundles.begin(), bundles.end(), [](auto& bundle) { return Bundles().Mounted.contains(bundle); });
}

Names BundleManager::GetAllBundleDependencies(const std::string& bundle) {
    Names closure;
    AddWithDependencies(closure, bundle);
    return closure;
}

Task<> BundleManager::MountAllBundles() {
    Names all;
    for (const auto& [bundle, dependencies] : Bundles().Manifest) all.push_back(bundle);
    return MountBundles(std::move(all));
}

Task<> BundleManager::MountBundles(Names bundles) {
    LogBundles(Format("MountBundles: count:{0}", bundles.size()));
    for (const std::string& bundle : bundles) {
        const std::string key = ToLower(bundle);
        if (Bundles().Mounted.contains(key)) continue;
        if (!IsBundleDownloaded(bundle)) {
            EngineLog::Warning("[BundleManager] - MountBundleCore: bundle " + bundle + " not loaded yet");
            continue;
        }
        if (!Bundles().UseStreamingAssets) {
            const std::string error = co_await Bundles().Packs->Mount(bundle);
            if (!error.empty()) {
                LogBundleError("DownloadBundleCore: " + error);
                continue;
            }
            LogBundles("MountBundles: success mount " + key);
        }
        Bundles().Mounted.insert(key);
    }
}

Task<> BundleManager::DownloadBundles(Names bundles, Progress progress, bool autoMount) {
    Names closure;
    for (const std::string& bundle : bundles) AddWithDependencies(closure, bundle);
    LogBundles("DownloadBundles: bundleDependencies: " + Join(", ", closure));
    Names missing = closure;
    std::erase_if(missing, [](const std::string& bundle) { return IsBundleDownloaded(bundle); });
    LogBundles("DownloadBundles: downloadBundleNames: " + Join(", ", missing));

    if (missing.empty()) {
        // Logged, not warned: here every bundle is in the data folder, so every load finds nothing to fetch, and a
        // warning would stand in the log at each item view that the game shows.
        LogBundles("DownloadBundles: no bundles for download");
    } else if (Bundles().UseStreamingAssets) {
        throw std::logic_error(
            "Downloading from a content server is not implemented: the application uses the bundles "
            "installed with it in the data folder, which lacks " +
            Join(", ", missing));
    } else {
        LogBundles("DownloadBundles: load with PlayAssetDeliveryDownloader");
        co_await PlayAssetDeliveryDownloader(Bundles().Packs, missing, progress);
    }
    for (const std::string& bundle : missing) IsBundleDownloaded(bundle, false);
    if (autoMount) co_await MountBundles(closure);
    progress(1);
}

Task<> BundleManager::DownloadDependencies(Names assets, Progress progress) {
    return DownloadBundles(BundlesHolding(assets), std::move(progress));
}

Task<int64_t> BundleManager::GetDownloadSizeByBundleNames(Names bundles) {
    if (Device::Current().Reachability == ENetworkReachability::NotReachable) co_return -1;
    std::vector<Task<AssetPackService::Answer<int64_t>>> queries;
    for (const std::string& bundle : bundles) {
        if (IsBundleDownloaded(bundle)) continue;
        if (Bundles().UseStreamingAssets) {
            LogBundleError("GetDownloadSize: bundle " + bundle +
                           " not found in streaming assets, please check your app");
        } else {
            queries.push_back(Bundles().Packs->DownloadSize(bundle));
        }
    }
    int64_t bytes = 0;
    for (auto& query : queries) {
        const auto answer = co_await query;
        if (answer.Error.empty()) {
            bytes += answer.Value;
        } else {
            LogBundles("GetDownloadSize: " + answer.Error);
        }
    }
    co_return bytes;
}

Task<int64_t> BundleManager::GetDownloadSizeByAddressableName(Names assets) {
    const Names bundles = BundlesHolding(assets);
    co_return bundles.empty() ? 0 : co_await GetDownloadSizeByBundleNames(bundles);
}

}  // namespace core
