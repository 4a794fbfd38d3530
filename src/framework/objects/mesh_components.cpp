/*
 * Components that adjust how their object's meshes are drawn. MeshMerger joins the meshes of its
 * parts into one skinned mesh in which each part is a bone, then turns the separate renderers off.
 * LightmappedLOD copies property blocks from the finest level of detail to the coarsest level that
 * holds its renderer. LODGroupOverride writes its described fields into the LodGroup when OnStart
 * is called by name or directly.
 */
#include "framework/objects/mesh_components.h"

#include "engine/render/lod_group.h"
#include "engine/render/mesh.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace framework {
namespace {

/// Builds made for development, where the optimised ones that players run leave out their checks.
#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

}  // namespace

void MeshMerger::Describe(TypeBuilder<MeshMerger>& type) {
    type.Field("meshFilters", &MeshMerger::meshFilters).Field("material", &MeshMerger::material);
}

void MeshMerger::Start() {
    if (meshFilters.empty()) {
        for (MeshRenderer* part : Owner().GetAllInChildren<MeshRenderer>()) meshFilters.emplace_back(part);
    }
    // Our skinned drawing moves at most kMaxJoints bones: the parts past them would be drawn unmoved, in the wrong
    // place.
    if (meshFilters.size() > Mesh::kMaxJoints) throw std::length_error("Too many parts to merge into one mesh");

    const auto merged = std::make_shared<Mesh>();
    merged->Name = Owner().Name();
    std::vector<Handle<Object>> bones;
    for (const Handle<MeshRenderer>& part : meshFilters) {
        // The first part that has a material sets it for the whole merged mesh, and the field
        // keeps it.
        if (!material) material = part->SharedMaterial();
        // Marks where this part's vertices begin, so that the loop below leaves those of earlier
        // parts alone.
        const size_t firstVertex = merged->Vertices.size();
        if (part->SharedMesh()) merged->Append(*part->SharedMesh());
        for (Vertex& vertex : std::span(merged->Vertices).subspan(firstVertex)) {
            // The part's bone is added further down, so the present count is its index: the third
            // part gets joint 2. Full weight on that one joint makes the vertices move rigidly
            // with the part.
            vertex.Joints = {static_cast<uint8_t>(bones.size())};
            vertex.Weights = {1, 0, 0, 0};
        }
        // A part without a mesh still gets a pose and a bone, which keeps both lists parallel.
        merged->BindPoses.emplace_back(1);
        bones.emplace_back(part->Owner());
        // Otherwise the part would be drawn twice, by itself and within the merged mesh.
        part->SetEnabled(false);
    }
    merged->Changed();

    auto& renderer = Owner().Add<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(merged);
    renderer.SetBones(std::move(bones));
    if (material) renderer.SetSharedMaterial(material);
}

void LightmappedLOD::Awake() {
    currentRenderer = Owner().Get<MeshRenderer>();
    const LodGroup* group = Owner().GetInParent<LodGroup>();
    if (!group || !currentRenderer) return;

    // Searches from the back, so a renderer listed in several levels counts for the last of them.
    const auto own = std::find_if(group->Levels.rbegin(), group->Levels.rend(), [&](const LodLevel& level) {
        return std::ranges::count(level.Renderers, currentRenderer.Get(), &Handle<Renderer>::Get) > 0;
    });
    // This also catches a group without levels, for which front() below would be invalid.
    if (own == group->Levels.rend()) return Debug::Log("Lightmapped LOD : lod index not found on {0}", Owner().Name());

    const auto& finest = group->Levels.front().Renderers;
    // Renderers are paired by index: the second of this level takes its lighting from the second
    // of the finest.
    for (size_t i = 0; i < own->Renderers.size(); ++i) {
        if (!own->Renderers[i]) continue;
        if (i < finest.size() && finest[i]) {
            // All the lighting that a single renderer can have lies in its property block.
            own->Renderers[i]->Properties = finest[i]->Properties;
        } else if constexpr (kDevelopmentBuild) {
            Debug::Log("Lightmapped LOD : Error setting lightmap settings on {0}", Owner().Name());
        }
    }
}

void LODGroupOverride::Describe(TypeBuilder<LODGroupOverride>& type) {
    type.Field("lodSize", &LODGroupOverride::lodSize)
        .Field("localReference", &LODGroupOverride::localReference)
        .Callable("OnStart", &LODGroupOverride::OnStart);
}

void LODGroupOverride::OnStart() {
    auto& group = Owner().Require<LodGroup>();
    group.Size = lodSize;
    group.LocalReferencePoint = localReference;
}

}  // namespace framework
