/*
 * Turns the node tree of a model file into objects below the component's owner, with renderers for
 * nodes that have a shape. Build loads the asset and picks the whole tree or one named branch, and
 * BuildNodes walks it depth first. Once the siblings at one depth exist, those named as finest
 * levels are tied into a LodGroup on their parent.
 */
#include "engine/render/model.h"

#include <fmt/format.h>

#include "engine/render/lod_group.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr std::string_view kFinestLevelSuffix = "_LOD0";
constexpr float kFinestLevelHeight = 0.15f;  // of the picture
constexpr float kLevelHeightRatio = 0.35f;   // from each level to the next

/// Ties `finest` to its siblings X_LOD1, X_LOD2 and so on. The coarsest level never disappears.
void GroupLevels(Object& parent, const ModelNode& finest) {
    // Drops the final digit: `Rock_LOD0` gives `Rock_LOD`, and the loop appends 0, 1, 2 and so on.
    // The first gap in the numbers ends the series.
    const std::string stem = finest.Name.substr(0, finest.Name.size() - 1);
    auto& group = parent.Add<LodGroup>();
    // Enabling marks the renderers found in Levels, so the group stays off until they are filled
    // in.
    group.SetEnabled(false);
    float height = kFinestLevelHeight;
    while (Object* level = parent.Find(fmt::format("{}{}", stem, group.Levels.size()))) {
        const auto renderers = level->GetAllInChildren<Renderer>(true);
        group.Levels.push_back({height, {renderers.begin(), renderers.end()}});
        height *= kLevelHeightRatio;
    }
    // Three levels get 0.15, 0.0525 and finally 0 in place of 0.018375, so no size is too small
    // for the last.
    if (!group.Levels.empty()) group.Levels.back().MinScreenHeight = 0;
    if (finest.Shape) {
        // Moved into the parent's space, because the group sits on the parent and its reference
        // point is read there.
        const Bounds bounds =
            finest.Shape->LocalBounds.Transformed(ComposeMatrix(finest.Position, finest.Rotation, finest.Scale));
        group.LocalReferencePoint = bounds.Center;
        group.Size = 2 * std::max({bounds.Extents.x, bounds.Extents.y, bounds.Extents.z});
    }
    group.SetEnabled(true);
}

}  // namespace

void Model::Describe(TypeBuilder<Model>& type) {
    type.Field("source", &Model::_source)
        .Field("node", &Model::_node)
        .Field("static", &Model::_static)
        .Field("castShadows", &Model::_castShadows);
}

void Model::Build(std::string source) {
    _source = std::move(source);
    const auto asset = ModelAsset::Load(_source);
    const ModelNode* branch = asset->FindNode(_node);
    if (!_node.empty() && !branch) throw std::invalid_argument(fmt::format("{} has no node {}", _source, _node));
    // The nodes belong to the asset, which the local pointer holds until they are built.
    BuildNodes(branch ? std::span(branch, 1) : std::span(asset->Roots), Owner());
    _built = true;
}

void Model::OnLoaded() {
    // Skipped if code has already called Build, which would otherwise add the children twice.
    if (!_built && !_source.empty()) Build(_source);
}

void Model::BuildNodes(std::span<const ModelNode> nodes, Object& parent) const {
    for (const ModelNode& node : nodes) {
        Object& object = Object::Create(node.Name, &parent);
        object.SetLayer(parent.Layer());
        object.SetLocalPosition(node.Position);
        object.SetLocalRotation(node.Rotation);
        object.SetLocalScale(node.Scale);
        if (node.Shape) AddRenderer(node.Shape, object);
        BuildNodes(node.Children, object);
    }
    // A second pass, since a group looks up its coarser siblings by name and they must all have
    // been created.
    for (const ModelNode& node : nodes) {
        if (node.Name.ends_with(kFinestLevelSuffix)) GroupLevels(parent, node);
    }
}

void Model::AddRenderer(const std::shared_ptr<Mesh>& mesh, Object& object) const {
    // A mesh with joints needs the skinned renderer; the static flag is not passed to it.
    if (mesh->JointNames.empty()) {
        auto& renderer = object.Add<MeshRenderer>();
        renderer.SetSharedMesh(mesh);
        renderer.IsStatic = _static;
        renderer.CastShadows = _castShadows;
    } else {
        auto& renderer = object.Add<SkinnedMeshRenderer>();
        renderer.SetSharedMesh(mesh);
        renderer.CastShadows = _castShadows;
    }
}

}  // namespace engine
