#pragma once

// What can be done with the asset references that scenes and design records hold. None of the loads tests IsNone.

#include "core/bundles/bundle_manager.h"
#include "engine/canvas/graphics/sprite.h"
#include "engine/canvas/graphics/sprite_atlas.h"
#include "engine/scene/instantiate.h"
#include "engine/types/invalid_cast.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/asset_ref.h"

namespace engine {
class Texture;
class Mesh;
class Material;
}  // namespace engine

namespace core {

/// A template whose root object carries a T: what a typed load of a component class gives.
template <class T>
struct ComponentTemplate {
    ObjectTemplate Template;  // empty when the root has no T

    explicit operator bool() const { return static_cast<bool>(Template); }
    T& Instantiate(Object* parent = nullptr) const { return Template.Instantiate(parent).template Require<T>(); }
};

/// What a typed load of T gives: an ObjectTemplate, a ComponentTemplate for a component class, or for any class with
/// `Load(path)` (Texture, Mesh, Material, Sprite, SpriteAtlas) what that returns.
template <class T>
struct TypedAssetOf {
    using Type = decltype(T::Load(std::string()));
};
template <>
struct TypedAssetOf<ObjectTemplate> {
    using Type = ObjectTemplate;
};
template <class T>
    requires std::is_base_of_v<Component, T>
struct TypedAssetOf<T> {
    using Type = ComponentTemplate<T>;
};
template <class T>
using TypedAsset = typename TypedAssetOf<T>::Type;

bool IsTemplateFile(std::string_view file);
bool IsPictureFile(std::string_view file);
bool IsModelFile(std::string_view file);
/// Which of an asset's files a class with `Load(path)` reads: a picture for a texture, a sprite or an atlas, a model
/// for a mesh or a material, and any but a template for the others.
template <class T>
bool HoldsAssetOf(std::string_view file) {
    if constexpr (std::is_same_v<T, Texture> || std::is_same_v<T, Sprite> || std::is_same_v<T, SpriteAtlas>) {
        return IsPictureFile(file);
    } else if constexpr (std::is_same_v<T, Mesh> || std::is_same_v<T, Material>) {
        return IsModelFile(file);
    } else {
        return !IsTemplateFile(file);
    }
}

/// The asset's first file that `holds`, followed by "#" and the sub-object unless it is a template; none when it has
/// no such file.
std::optional<std::string> FileOf(const LoadedAsset& asset, bool (*holds)(std::string_view));
/// Whether the root object of the template `path` carries a component of that class.
bool RootCarries(const std::string& path, const MetaType& component);
/// "asset {0} is {1}, can not cast to {2}": the asset's name, its files, the class asked for.
InvalidCast CastError(const LoadedAsset& asset, const std::type_info& wanted);

/// The conversion that both typed loads share: false for no asset or one of another kind. A component class takes a
/// template, whose root may lack the component (an empty result, and true), and throws InvalidCast on any other asset.
/// A sprite asked of a picture covers the whole picture (see Sprite::Pivot).
template <class T>
bool TryTypedOf(const std::optional<LoadedAsset>& asset, TypedAsset<T>& result) {
    result = {};
    if (!asset) return false;
    if constexpr (std::is_base_of_v<Component, T>) {
        const std::optional<std::string> path = FileOf(*asset, IsTemplateFile);
        if (!path) throw CastError(*asset, typeid(T));
        if (RootCarries(*path, TypeOf<T>())) result.Template.Path = *path;
        return true;
    } else if constexpr (std::is_same_v<T, ObjectTemplate>) {
        const std::optional<std::string> path = FileOf(*asset, IsTemplateFile);
        if (path) result.Path = *path;
        return path.has_value();
    } else {
        const std::optional<std::string> path = FileOf(*asset, HoldsAssetOf<T>);
        if (path) result = T::Load(*path);
        return path.has_value();
    }
}

/// The bundle must be mounted. Empty for a name that the catalogue lacks.
std::optional<LoadedAsset> LoadAssetSync(const AssetRef& reference);
template <class T>
TypedAsset<T> LoadAssetTypedSync(const AssetRef& reference) {
    TypedAsset<T> result;
    const std::optional<LoadedAsset> asset = LoadAssetSync(reference);
    if (asset && !TryTypedOf<T>(asset, result)) throw InvalidCast();
    return result;
}

/// Downloads the bundle first if it must.
Task<std::optional<LoadedAsset>> LoadAsset(const AssetRef& reference, BundleManager::Progress progress = {});
template <class T>
Task<TypedAsset<T>> LoadAssetTyped(AssetRef reference, BundleManager::Progress progress = {}) {
    const std::optional<LoadedAsset> asset = co_await LoadAsset(reference, progress);
    TypedAsset<T> result;
    if (asset && !TryTypedOf<T>(asset, result)) throw CastError(*asset, typeid(T));
    if constexpr (std::is_same_v<T, Sprite>) {
        if (result) result.GetTexture();  // the picture is there when the caller shows it
    }
    co_return result;
}

Task<> DownloadDependencies(const AssetRef& reference, BundleManager::Progress progress = {});
/// By the scene's name, which is its key in the catalogue.
Task<> DownloadDependencies(std::string sceneName, BundleManager::Progress progress = {});
Task<> DownloadDependencies(const AssetRefScene& reference, BundleManager::Progress progress = {});
Task<std::optional<SceneLoadOperation>> LoadScene(std::string sceneName, bool allowSceneActivation, ELoadMode mode,
                                                  BundleManager::Progress progress = {});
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

namespace gamedata {

template <class T>
auto AssetRef::LoadAssetTypedSync() const {
    return core::LoadAssetTypedSync<T>(*this);
}

template <class T>
auto AssetRef::LoadAssetTyped(Callback<float> progress) const {
    return core::LoadAssetTyped<T>(*this, std::move(progress));
}

}  // namespace gamedata
