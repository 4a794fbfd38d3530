#pragma once

#include <typeindex>

#include "engine/lifetime/signal.h"
#include "engine/tasks/task.h"
#include "gamedata/layer.h"

namespace engine {
class Scene;
enum class ELoadMode : uint8_t;
}  // namespace engine

namespace gamedata {

/// An asset whose bundle is mounted. core/bundles/asset_refs.h turns it into a texture, a mesh or a template.
struct LoadedAsset {
    std::string Name;  // its addressable name
    std::string SubObjectName;
};

/// A scene that is read and waits for its activation, or that is loaded. Once its activation is allowed, the scene
/// comes in at the next frame's turn, never within the call that asks for it. Copies share the one load.
class SceneLoadOperation {
public:
    SceneLoadOperation(std::string sceneName, ELoadMode mode);

    void AllowSceneActivation();
    bool IsDone() const { return _state->IsDone; }
    /// 0.9 while the scene waits for its activation, 1 once it is loaded.
    float Progress() const { return _state->IsDone ? 1.0f : kReadProgress; }
    /// Null before the activation.
    Scene* LoadedScene() const { return _state->LoadedScene; }
    /// Why the scene did not come in; null while it loads and once it has.
    std::exception_ptr Error() const { return _state->Error; }

private:
    static constexpr float kReadProgress = 0.9f;

    struct State {
        std::string SceneName;
        ELoadMode Mode;
        bool IsActivationAllowed = false;
        bool IsDone = false;
        Handle<Scene> LoadedScene;
        std::exception_ptr Error;
    };
    static Task<> Activate(std::weak_ptr<State> load);

    std::shared_ptr<State> _state;
};

// The loads below go through the content bundles, a layer above the records that hold references: they are defined
// there (core/bundles/asset_refs.h and .cpp), and a caller includes that header to use them. None of them tests IsNone.

/// Names one asset of the content catalogue, and optionally an object inside it.
class AssetRef {
public:
    static void Describe(TypeBuilder<AssetRef>& type);
    /// Names nothing.
    static const AssetRef None;

    AssetRef() = default;
    explicit AssetRef(std::string addressableName, std::string subObjectName = {})
        : _addressableName(std::move(addressableName)), _subObjectName(std::move(subObjectName)) {}

    const std::string& AddressableName() const { return _addressableName; }
    const std::string& SubObjectName() const { return _subObjectName; }
    bool IsNone() const { return _addressableName.empty(); }
    bool operator==(const AssetRef&) const = default;

    /// The bundle must be mounted. Empty for a name that the catalogue lacks.
    std::optional<LoadedAsset> LoadAssetSync() const;
    /// Throws std::bad_cast for an asset of another kind.
    template <class T>
    auto LoadAssetTypedSync() const;
    /// Downloads the bundle first if it must.
    Task<std::optional<LoadedAsset>> LoadAsset(Callback<float> progress = {}) const;
    /// Throws InvalidCast, "asset {0} is {1}, can not cast to {2}", for an asset of another kind.
    template <class T>
    auto LoadAssetTyped(Callback<float> progress = {}) const;
    Task<> DownloadDependencies(Callback<float> progress = {}) const;
    Task<int64_t> GetDownloadSize() const;

private:
    std::string _addressableName;
    std::string _subObjectName;
};

inline const AssetRef AssetRef::None{};

/// Names one scene of the content bundles.
class AssetRefScene {
public:
    static void Describe(TypeBuilder<AssetRefScene>& type);

    AssetRefScene() = default;
    AssetRefScene(std::string addressableName, std::string sceneName)
        : _addressableName(std::move(addressableName)), _sceneName(std::move(sceneName)) {}

    const std::string& AddressableName() const { return _addressableName; }
    const std::string& SceneName() const { return _sceneName; }
    bool IsNone() const { return _addressableName.empty(); }
    bool operator==(const AssetRefScene&) const = default;

    /// By the scene's name, which is its key in the catalogue.
    static Task<> DownloadDependencies(std::string sceneName, Callback<float> progress = {});
    Task<> DownloadDependencies(Callback<float> progress = {}) const;
    static Task<std::optional<SceneLoadOperation>> LoadScene(std::string sceneName, bool allowSceneActivation,
                                                             ELoadMode mode, Callback<float> progress = {});

private:
    std::string _addressableName;
    std::string _sceneName;
};

/// Marks a reference field with the kind of asset that it takes, for the design tools; loading ignores it.
class AssetTypeAttribute {
public:
    explicit AssetTypeAttribute(const std::type_info& assetType) : _assetType(assetType) {}

    std::type_index AssetType() const { return _assetType; }

private:
    std::type_index _assetType;
};

}  // namespace gamedata
