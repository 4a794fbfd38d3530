#pragma once

// What can be done with the asset references that scenes and design records hold. None of the loads tests IsNone.

#include "core/bundles/bundle_manager.h"
#include "engine/scene/instantiate.h"
#include "gamedata/design/asset_ref.h"

namespace core {

/// The path of the asset's template file, or of its other file followed by "#" and the sub-object.
/// Throws when it has no file of that kind.
std::string PathOf(const LoadedAsset& asset, bool asTemplate, const std::type_info& wanted);

/// An ObjectTemplate, or for any class with `Load(path)` (Texture, Mesh, Material, Sprite) what that returns.
/// Empty for no asset.
template <class T>
auto TypedOf(const std::optional<LoadedAsset>& asset) {
    if constexpr (std::is_same_v<T, ObjectTemplate>) {
        return asset ? ObjectTemplate{.Path = PathOf(*asset, true, typeid(T))} : ObjectTemplate();
    } else {
        using Loaded = decltype(T::Load(std::string()));
        return asset ? T::Load(PathOf(*asset, false, typeid(T))) : Loaded();
    }
}

/// The bundle must be mounted.
std::optional<LoadedAsset> LoadAssetSync(const AssetRef& reference);
template <class T>
auto LoadAssetTypedSync(const AssetRef& reference) {
    return TypedOf<T>(LoadAssetSync(reference));
}

/// Downloads the bundle first if it must.
Task<std::optional<LoadedAsset>> LoadAsset(const AssetRef& reference, BundleManager::Progress progress = {});
template <class T>
Task<decltype(TypedOf<T>({}))> LoadAssetTyped(AssetRef reference, BundleManager::Progress progress = {}) {
    co_return TypedOf<T>(co_await LoadAsset(reference, progress));
}

Task<> DownloadDependencies(const AssetRef& reference, BundleManager::Progress progress = {});
Task<> DownloadDependencies(const AssetRefScene& reference, BundleManager::Progress progress = {});
Task<int64_t> GetDownloadSize(const AssetRef& reference);

/// A group of bundles, as authored: `_bundleNames="maps; models"`, or just that list.
class BundleRef {
public:
    static void Describe(TypeBuilder<BundleRef>& type);

    BundleRef() = default;
    explicit BundleRef(std::vector<std::string> bundleNames) : _bundleNames(std::move(bundleNames)) {}

    std::vector<std::string> RawBundleNames() const;
    /// As the bundle manager knows them.
    std::vector<std::string> BundleNames() const;

private:
    std::vector<std::string> _bundleNames;
};

/// Only holds references.
class ReferenceKeeper final : public Component {
public:
    static void Describe(TypeBuilder<ReferenceKeeper>& type);

    std::vector<Handle<Object>> Objects;
};

}  // namespace core
