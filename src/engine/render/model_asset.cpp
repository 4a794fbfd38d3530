/*
 * Finds nodes, clips, meshes and materials inside model files. An address is split at `#` into a
 * path, whose asset comes through the cache, and a part name, which is looked up in the matching
 * list. The parts are shared pointers, so a part stays alive even if its asset is let go.
 */
#include "engine/render/model_asset.h"

#include <fmt/format.h>

#include "engine/platform/asset_cache.h"
#include "engine/platform/assets.h"

namespace engine {
namespace {

const ModelNode* FindAmong(const std::vector<ModelNode>& nodes, std::string_view name) {
    for (const ModelNode& node : nodes) {
        if (node.Name == name) return &node;
        // A node's whole branch is searched before its next sibling, so a deep match can come
        // before a shallower one.
        if (const ModelNode* found = FindAmong(node.Children, name)) return found;
    }
    return nullptr;
}

template <class Part>
Part LoadPart(std::string_view address, std::vector<Part> ModelAsset::* parts, std::string_view kind) {
    const size_t mark = address.find('#');
    const auto model = ModelAsset::Load(address.substr(0, mark));
    for (const Part& part : (*model).*parts) {
        // Without a `#`, the first part in the list is taken, and substr above returns the whole
        // address. An empty list throws either way.
        if (mark == std::string_view::npos || part->Name == address.substr(mark + 1)) return part;
    }
    throw FileError(fmt::format("{}: there is no such {}", address, kind));
}

}  // namespace

std::shared_ptr<const ModelAsset> ModelAsset::Load(std::string_view path) {
    return AssetCache<ModelAsset>::Get(
        path, [path] { return std::make_shared<ModelAsset>(Parse(Assets::Read(path), path)); });
}

// The pointer leads into this asset's tree and is valid as long as that; it is null if no node
// matches.
const ModelNode* ModelAsset::FindNode(std::string_view name) const {
    return FindAmong(Roots, name);
}

std::shared_ptr<const ModelClip> LoadModelClip(std::string_view address) {
    return LoadPart(address, &ModelAsset::Clips, "animation");
}

std::shared_ptr<Mesh> LoadModelMesh(std::string_view address) {
    return LoadPart(address, &ModelAsset::Meshes, "mesh");
}

std::shared_ptr<Material> LoadModelMaterial(std::string_view address) {
    return LoadPart(address, &ModelAsset::Materials, "material");
}

}  // namespace engine
