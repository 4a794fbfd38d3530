/*
 * Turns asset references into calls on the bundle manager and picks which file of an asset suits
 * the class asked for. A load yields a LoadedAsset, which holds names and not content; the typed
 * loads in the header then choose a file with FileOf, look for a component with RootCarries and
 * report a mismatch with CastError. The gamedata members hand their reference on to the core
 * functions.
 */
#include "core/bundles/asset_refs.h"

#include "engine/platform/assets.h"
#include "engine/scene/blueprint.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace core {

bool IsTemplateFile(std::string_view file) {
    return file.ends_with(".xml");
}

bool IsPictureFile(std::string_view file) {
    return file.ends_with(".png") || file.ends_with(".jpg") || file.ends_with(".jpeg");
}

bool IsModelFile(std::string_view file) {
    return file.ends_with(".glb") || file.ends_with(".gltf");
}

std::optional<std::string> FileOf(const LoadedAsset& asset, bool (*holds)(std::string_view)) {
    // A name that is itself a file is the one candidate. Otherwise the dot closes the name, so
    // "ui/hero" finds "ui/hero.png" but not "ui/hero2.png".
    const auto files = Assets::Exists(asset.Name) ? std::vector{asset.Name} : Assets::List(asset.Name + ".");
    for (const std::string& file : files) {
        if (!holds(file)) continue;
        // The || binds tighter than ?:, so either condition gives the bare file. "ui/icons.png"
        // with sub-object "coin" becomes "ui/icons.png#coin". The template test compares function
        // addresses, so a wrapper around IsTemplateFile would get the suffix.
        return asset.SubObjectName.empty() || holds == IsTemplateFile ? file : file + "#" + asset.SubObjectName;
    }
    return std::nullopt;
}

// Looks at the nodes directly under the root, not at deeper ones. A name that the registry does
// not know is passed over, and a class derived from the wanted one counts.
bool RootCarries(const std::string& path, const MetaType& component) {
    const std::shared_ptr<const Blueprint> blueprint = LoadBlueprint(path);
    return std::any_of(blueprint->Root.Children.begin(), blueprint->Root.Children.end(),
                       [&](const BlueprintNode& node) {
                           const MetaType* type = TypeRegistry::Current().Find(node.Name);
                           return type && type->IsA(component);
                       });
}

// Gathers the files as FileOf does but without a filter, so the message shows what the asset has
// instead.
InvalidCast CastError(const LoadedAsset& asset, const std::type_info& wanted) {
    const auto files = Assets::Exists(asset.Name) ? std::vector{asset.Name} : Assets::List(asset.Name + ".");
    return InvalidCast(
        Format("asset {0} is {1}, can not cast to {2}", asset.Name, Join(", ", files), ShortTypeName(wanted)));
}

std::optional<LoadedAsset> LoadAssetSync(const AssetRef& reference) {
    return BundleManager::LoadAssetSync(reference.AddressableName(), reference.SubObjectName());
}

// Not a coroutine: the names go into LoadAssetAsync's own parameters before this returns, so the
// reference need not outlive the call.
Task<std::optional<LoadedAsset>> LoadAsset(const AssetRef& reference, BundleManager::Progress progress) {
    return BundleManager::LoadAssetAsync(reference.AddressableName(), reference.SubObjectName(), std::move(progress));
}

Task<> DownloadDependencies(const AssetRef& reference, BundleManager::Progress progress) {
    return BundleManager::DownloadDependencies({reference.AddressableName()}, std::move(progress));
}

Task<> DownloadDependencies(std::string sceneName, BundleManager::Progress progress) {
    return BundleManager::DownloadDependencies({std::move(sceneName)}, std::move(progress));
}

Task<> DownloadDependencies(const AssetRefScene& reference, BundleManager::Progress progress) {
    return DownloadDependencies(reference.SceneName(), std::move(progress));
}

Task<std::optional<SceneLoadOperation>> LoadScene(std::string sceneName, bool allowSceneActivation, ELoadMode mode,
                                                  BundleManager::Progress progress) {
    return BundleManager::LoadSceneAsync(std::move(sceneName), allowSceneActivation, mode, std::move(progress));
}

Task<int64_t> GetDownloadSize(const AssetRef& reference) {
    return BundleManager::GetDownloadSizeByAddressableName({reference.AddressableName()});
}

}  // namespace core

namespace gamedata {

// These members need the core:: prefix, as the bare name would find the member itself.
std::optional<LoadedAsset> AssetRef::LoadAssetSync() const {
    return core::LoadAssetSync(*this);
}

Task<std::optional<LoadedAsset>> AssetRef::LoadAsset(Callback<float> progress) const {
    return core::LoadAsset(*this, std::move(progress));
}

Task<> AssetRef::DownloadDependencies(Callback<float> progress) const {
    return core::DownloadDependencies(*this, std::move(progress));
}

Task<int64_t> AssetRef::GetDownloadSize() const {
    return core::GetDownloadSize(*this);
}

Task<> AssetRefScene::DownloadDependencies(std::string sceneName, Callback<float> progress) {
    return core::DownloadDependencies(std::move(sceneName), std::move(progress));
}

Task<> AssetRefScene::DownloadDependencies(Callback<float> progress) const {
    return core::DownloadDependencies(*this, std::move(progress));
}

Task<std::optional<SceneLoadOperation>> AssetRefScene::LoadScene(std::string sceneName, bool allowSceneActivation,
                                                                 ELoadMode mode, Callback<float> progress) {
    return core::LoadScene(std::move(sceneName), allowSceneActivation, mode, std::move(progress));
}

}  // namespace gamedata

namespace core {

void BundleRef::Describe(TypeBuilder<BundleRef>& type) {
    type.Field("_bundleNames", &BundleRef::_bundleNames);
    // "maps; models" splits at the semicolon and at the space, and SkipEmpty drops the empty piece
    // between them, which leaves two names.
    type.Parser([](std::string_view text) { return BundleRef(SplitAny(text, "; ", ESplit::SkipEmpty)); });
}

std::vector<std::string> BundleRef::RawBundleNames() const {
    std::vector<std::string> names = _bundleNames;
    std::erase(names, "");
    return names;
}

std::vector<std::string> BundleRef::BundleNames() const {
    std::vector<std::string> names = RawBundleNames();
    // "maps/town" becomes "maps_town" in the copy; the stored list keeps the authored form.
    for (std::string& name : names) name = Replace(name, "/", "_");
    return names;
}

void ReferenceKeeper::Describe(TypeBuilder<ReferenceKeeper>& type) {
    type.Field("Objects", &ReferenceKeeper::Objects);
}

}  // namespace core
