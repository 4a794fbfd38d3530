#pragma once

#include <typeindex>

#include "gamedata/layer.h"

namespace gamedata {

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
