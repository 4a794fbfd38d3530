/*
 * Finds the bundle of an asset or scene through the catalogue, sees that it and its dependencies
 * are present and mounted, and loads from it. Init must finish first: it mounts the bundles that
 * hold the manifest and the catalogue, reads both tables, then mounts what else is present. After
 * that an async load goes from BundleHolding through EnsureMounted to DownloadBundles, which
 * fetches what is absent and calls MountBundles. These steps share one BundleState. A bundle that
 * fails to mount is logged rather than thrown, so callers check the mounted set afterwards.
 */
#include "core/bundles/bundle_manager.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/bundles/asset_refs.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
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

// The manager's state, one for the process.
struct BundleState {
    // When true, bundles come from the data folder and need no mount call; when false, they go
    // through _packs.
    bool _useStreamingAssets = true;
    std::shared_ptr<AssetPackService> _packs = std::make_shared<AssetPackService>();
    std::map<std::string, Names> _manifest;       // each bundle's direct dependencies
    std::map<std::string, std::string> _catalog;  // each addressable name's bundle
    std::set<std::string> _mountedBundles;        // in lower case
    // Remembered answers of IsBundleDownloaded, "no" as well as "yes", under the name as it was
    // asked.
    std::map<std::string, bool> _downloadedBundles;
    // Atlases whose load is under way; LoadAtlas takes its name out when it ends.
    std::set<std::string> _processedAtlasRequests;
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

// The pointer leads into the catalogue, so it holds until Init replaces that table.
// "maps/town.xml" is tried as it stands, then as "maps/town"; a name without a dot is just looked
// up twice.
const std::string* BundleHolding(const std::string& asset) {
    const auto& catalog = Bundles()._catalog;
    auto entry = catalog.find(asset);
    // Our scene files name an asset by its file, extension and all, where the catalogue lists it without one.
    if (entry == catalog.end()) entry = catalog.find(asset.substr(0, asset.rfind('.')));
    return entry == catalog.end() ? nullptr : &entry->second;
}

bool AddOnce(Names& names, const std::string& name) {
    if (std::count(names.begin(), names.end(), name)) return false;
    names.push_back(name);
    return true;
}

// Assets that the catalogue lacks are left out silently, and two assets in one bundle give that
// bundle once.
Names BundlesHolding(const Names& assets) {
    Names bundles;
    for (const std::string& asset : assets) {
        if (const std::string* bundle = BundleHolding(asset)) AddOnce(bundles, *bundle);
    }
    return bundles;
}

// Adding the bundle before following its dependencies ends the recursion on a cycle: if a needs b
// and b needs a, the second visit to a finds it listed and returns. A bundle without a manifest
// entry still goes in, which lets Init fetch its first two before there is a manifest.
void AddWithDependencies(Names& closure, const std::string& bundle) {
    const auto entry = Bundles()._manifest.find(bundle);
    if (!AddOnce(closure, bundle) || entry == Bundles()._manifest.end()) return;
    for (const std::string& dependency : entry->second) AddWithDependencies(closure, dependency);
}

// The bundle's name is both the key in the mounted set and the folder in the path, so it is given
// in lower case. Text that is not valid JSON, or does not fit Table, throws.
template <class Table>
Table ReadTable(const std::string& bundle, const std::string& asset) {
    if (!Bundles()._mountedBundles.contains(bundle))
        throw std::runtime_error("The bundle " + bundle + " is not mounted");
    return nlohmann::json::parse(Assets::ReadText(bundle + "/" + asset)).get<Table>();
}

/// Returns whether the bundle is mounted afterwards.
Task<bool> EnsureMounted(std::string bundle, Progress progress) {
    if (!Bundles()._mountedBundles.contains(bundle)) {
        // DownloadBundles reports 1 at its end, which becomes 0.9 here; the last tenth is left for
        // the load itself.
        co_await BundleManager::DownloadBundles({bundle}, [progress](float done) { progress(done * kDownloadShare); });
    }
    co_return Bundles()._mountedBundles.contains(bundle);
}

Task<> LoadAtlas(std::string name, Callback<SpriteAtlas> take) {
    // Runs however the coroutine ends, by a throw too, so a failed atlas can be requested again.
    // It runs after take, so a request for the same name from inside take is still refused.
    const ScopeExit release([&] { Bundles()._processedAtlasRequests.erase(name); });
    const SpriteAtlas atlas = co_await LoadAssetTyped<SpriteAtlas>(AssetRef(name));
    if (!atlas) throw std::runtime_error("There is no atlas " + name);
    LogBundles(Format("Init: atlas - {0} loading DONE!!, tag - {1}, spriteCount - {2}", atlas.Name(), name,
                      atlas.SpriteCount()));
    take(atlas);
}

}  // namespace

Task<> BundleManager::Init(bool useStreamingAssets) {
    LogBundles(Format("Init: useStreamingAssets: {0}", useStreamingAssets));
    // Set before the first download, since downloading, mounting and the presence check all branch
    // on it.
    Bundles()._useStreamingAssets = useStreamingAssets;
    LogBundles("Init: Download and mount Android ");
    co_await DownloadBundles({"Android"});
    LogBundles("Init: Download and catalog Android ");
    co_await DownloadBundles({"catalog"});
    LogBundles("Init: load manifest from android, mounted: " +
               std::string(Bundles()._mountedBundles.contains("android") ? "yes" : "no"));
    // MountBundles stores "Android" as "android", hence the lower case. ReadTable throws if the
    // bundle did not mount, which ends Init. The manifest must be in place before MountAllBundles,
    // which takes its list from it.
    Bundles()._manifest = ReadTable<std::map<std::string, Names>>("android", "manifest.json");
    LogBundles("Init: get catalog");
    Bundles()._catalog = ReadTable<std::map<std::string, std::string>>("catalog", "catalog.json");
    LogBundles("Init: MountAllBundles");
    co_await MountAllBundles();
    LogBundles("Init: subscribe atlasRequested");
    // Our engine's sprites never wait for an atlas to be loaded, so it has no hook to call: RequestAtlas serves those
    // who ask for an atlas by its name.
}

// Answers already in _downloadedBundles stay, so set the service before bundles are asked for.
void BundleManager::UseAssetPacks(std::shared_ptr<AssetPackService> service) {
    Bundles()._packs = std::move(service);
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
    if (!Bundles()._mountedBundles.contains(*bundle)) {
        throw std::runtime_error(
            "Asset bundle " + *bundle +
            " not mounted to file system, can not load sync, before download dependencies all use load asset async");
    }
    // Hands over names alone; a typed load later picks the file and reads it.
    return LoadedAsset{name, subObjectName};
}

Task<std::optional<LoadedAsset>> BundleManager::LoadAssetAsync(std::string name, std::string subObjectName,
                                                               Progress progress) {
    if (const std::string* bundle = BundleHolding(name)) {
        // A bundle can stay unmounted without a throw from the download. Returning none here keeps
        // LoadAssetSync below from throwing for it.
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
    // Read before EnsureMounted, which would change the answer. After a download, a scene half
    // read reports 0.9 + 0.1 * (0.5 * 0.9) = 0.945; with the bundle already mounted it reports
    // 0.45.
    const float base = Bundles()._mountedBundles.contains(*bundle) ? 0 : kDownloadShare;
    // None, not an idle operation, when the bundle did not mount: an operation would pass a scene that never loaded
    // for one that did.
    std::optional<SceneLoadOperation> operation;
    if (co_await EnsureMounted(*bundle, progress)) {
        operation.emplace(sceneName, mode);
        if (allowSceneActivation) operation->AllowSceneActivation();
        // A scene held back from activation does not become done, so waiting for IsDone would not
        // end; reaching 0.9 means that it is read. The caller gets the operation and can activate
        // it.
        while (allowSceneActivation ? !operation->IsDone() : operation->Progress() < kSceneReadProgress) {
            progress(base + (1 - base) * (operation->Progress() * kSceneShare));
            co_await NextFrame();
        }
        if (operation->Error()) std::rethrow_exception(operation->Error());
    }
    co_await NextFrame();
    progress(1);
    co_return operation;
}

void BundleManager::RequestAtlas(const std::string& name, Callback<SpriteAtlas> take) {
    // The insert both tests and claims the name before the load starts. A second request in the
    // meantime is dropped, and its callback is not called.
    if (!Bundles()._processedAtlasRequests.insert(name).second) {
        return EngineLog::Warning("[BundleManager] - Init: atlas " + name + " already requested");
    }
    LogBundles("Init: requestAtlas - " + name);
    SpawnGlobal(LoadAtlas(name, std::move(take)));
}

bool BundleManager::IsBundleDownloaded(const std::string& bundle, bool useCache) {
    BundleState& state = Bundles();
    // With useCache false the source is asked afresh and its answer replaces the remembered one.
    if (const auto known = state._downloadedBundles.find(bundle); useCache && known != state._downloadedBundles.end())
        return known->second;
    // The data folder's bundles are named in lower case and our file systems tell cases apart: without the lower case,
    // the manifest bundle "Android" would never be found and no start would get past it.
    return state._downloadedBundles[bundle] =
               state._useStreamingAssets ? Assets::HasBundle(ToLower(bundle)) : state._packs->IsDownloaded(bundle);
}

bool BundleManager::IsBundlesDownloaded(const Names& bundles) {
    return std::all_of(bundles.begin(), bundles.end(), [](auto& bundle) { return IsBundleDownloaded(bundle); });
}

bool BundleManager::IsBundlesDownloadedByAssetIds(const Names& assets) {
    // Unlisted assets drop out first, so a list of nothing but those counts as downloaded.
    return IsBundlesDownloaded(BundlesHolding(assets));
}

bool BundleManager::IsBundlesMounted(const Names& bundles) {
    // Names are compared as given with a set kept in lower case, so pass them in lower case.
    return std::all_of(bundles.begin(), bundles.end(),
                       [](auto& bundle) { return Bundles()._mountedBundles.contains(bundle); });
}

Names BundleManager::GetAllBundleDependencies(const std::string& bundle) {
    Names closure;
    AddWithDependencies(closure, bundle);
    return closure;
}

Task<> BundleManager::MountAllBundles() {
    Names all;
    for (const auto& [bundle, dependencies] : Bundles()._manifest) all.push_back(bundle);
    return MountBundles(std::move(all));
}

Task<> BundleManager::MountBundles(Names bundles) {
    LogBundles(Format("MountBundles: count:{0}", bundles.size()));
    for (const std::string& bundle : bundles) {
        const std::string key = ToLower(bundle);
        if (Bundles()._mountedBundles.contains(key)) continue;
        if (!IsBundleDownloaded(bundle)) {
            EngineLog::Warning("[BundleManager] - MountBundleCore: bundle " + bundle + " not loaded yet");
            continue;
        }
        if (!Bundles()._useStreamingAssets) {
            // Mount answers with an error text, empty on success. A bundle that fails stays out of
            // the mounted set, and the loop goes on to the next.
            const std::string error = co_await Bundles()._packs->Mount(bundle);
            if (!error.empty()) {
                LogBundleError("DownloadBundleCore: " + error);
                continue;
            }
            LogBundles("MountBundles: success mount " + key);
        }
        Bundles()._mountedBundles.insert(key);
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
        EngineLog::Warning("[BundleManager] - DownloadBundles: no bundles for download");
    } else if (Bundles()._useStreamingAssets) {
        // One absent bundle, even a dependency, ends the call here before anything is mounted.
        throw std::logic_error(
            "Downloading from a content server is not implemented: the application uses the bundles "
            "installed with it in the data folder, which lacks " +
            Join(", ", missing));
    } else {
        LogBundles("DownloadBundles: load with PlayAssetDeliveryDownloader");
        co_await PlayAssetDeliveryDownloader(Bundles()._packs, missing, progress);
    }
    // The erase_if above stored "no" for these bundles. Without this fresh look, MountBundles
    // would read that old answer and skip what has just arrived.
    for (const std::string& bundle : missing) IsBundleDownloaded(bundle, false);
    // Takes the whole closure, not just what was missing, as a bundle can be present and not yet
    // mounted.
    if (autoMount) co_await MountBundles(closure);
    progress(1);
}

Task<> BundleManager::DownloadDependencies(Names assets, Progress progress) {
    return DownloadBundles(BundlesHolding(assets), std::move(progress));
}

Task<int64_t> BundleManager::GetDownloadSizeByBundleNames(Names bundles) {
    // Tested first, so being offline gives -1 even when nothing is missing.
    if (Device::Current().Reachability == ENetworkReachability::NotReachable) co_return -1;
    std::vector<Task<AssetPackService::Answer<int64_t>>> queries;
    for (const std::string& bundle : bundles) {
        if (IsBundleDownloaded(bundle)) continue;
        if (Bundles()._useStreamingAssets) {
            LogBundleError("GetDownloadSize: bundle " + bundle +
                           " not found in streaming assets, please check your app");
        } else {
            queries.push_back(Bundles()._packs->DownloadSize(bundle));
        }
    }
    int64_t bytes = 0;
    for (auto& query : queries) {
        const auto answer = co_await query;
        // A failed query is logged and adds nothing: answers of 10 bytes, an error and 5 bytes
        // give 15.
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
    // When no asset is listed the result is 0, with no look at the network.
    co_return bundles.empty() ? 0 : co_await GetDownloadSizeByBundleNames(bundles);
}

}  // namespace core
