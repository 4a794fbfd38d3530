#include "engine/render/frame/moving_batches.h"

namespace engine {
namespace {

/// Past this a part is drawn by itself: moving its vertices would cost more than the call.
constexpr uint32_t kMostMergedTriangles = 2048;
constexpr float kLeastScale = 1e-6f;  // a part shrunk away has no normals to move

/// Marks lie on their surfaces and barely overlap, so unlike other transparent things their order does not matter.
bool CanMerge(const DrawItem& item) {
    return item.Joints.empty() && (!item.Surface->IsTransparent() || item.Surface->IsDecal) &&
           item.Range.IndexCount / 3 <= kMostMergedTriangles &&
           std::abs(glm::determinant(glm::mat3(item.World))) > kLeastScale;
}

/// Copies the item's triangles into `mesh`, in world space, clockwise seen from the front.
void AppendInWorld(const DrawItem& item, Mesh& mesh) {
    const auto indices = std::span(item.Shape->Indices).subspan(item.Range.FirstIndex, item.Range.IndexCount);
    if (indices.empty()) return;
    const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
    const uint32_t shift = static_cast<uint32_t>(mesh.Vertices.size()) - *lowest;
    const Mat4 normals = glm::transpose(glm::inverse(item.World));
    for (uint32_t i = *lowest; i <= *highest; ++i) {
        mesh.Vertices.push_back(Transformed(item.Shape->Vertices[i], item.World, normals));
    }
    const bool isMirrored = glm::determinant(glm::mat3(item.World)) < 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        mesh.Indices.insert(mesh.Indices.end(), {indices[i] + shift, indices[i + (isMirrored ? 2 : 1)] + shift,
                                                 indices[i + (isMirrored ? 1 : 2)] + shift});
    }
}

}  // namespace

void MovingBatches::Merge(std::vector<DrawItem>& items, size_t first) {
    _used = 0;
    std::map<decltype(CallStateOf({})), std::vector<size_t>> groups;
    for (size_t i = first; i < items.size(); ++i) {
        if (CanMerge(items[i])) groups[CallStateOf(items[i])].push_back(i);
    }

    std::vector<bool> isMerged(items.size(), false);
    std::vector<DrawItem> merged;
    // By the first member's place, so that the same scene gives the same calls.
    std::vector<const std::vector<size_t>*> ordered;
    for (const auto& [key, members] : groups) {
        if (members.size() > 1) ordered.push_back(&members);
    }
    std::sort(ordered.begin(), ordered.end(), [](auto a, auto b) { return a->front() < b->front(); });
    for (const std::vector<size_t>* members : ordered) {
        Mesh& mesh = NextMesh();
        DrawItem batch = items[members->front()];
        for (size_t i : *members) {
            AppendInWorld(items[i], mesh);
            batch.Reach.Encapsulate(items[i].Reach);
            isMerged[i] = true;
        }
        mesh.SubMeshes = {{0, static_cast<uint32_t>(mesh.Indices.size())}};
        mesh.Changed();
        batch.Shape = &mesh;
        batch.Range = mesh.SubMeshes.front();
        batch.World = Mat4(1);
        merged.push_back(batch);
    }

    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!isMerged[i]) items[kept++] = items[i];
    }
    items.resize(kept);
    items.insert(items.end(), merged.begin(), merged.end());
}

Mesh& MovingBatches::NextMesh() {
    if (_used == _meshes.size()) _meshes.push_back(std::make_unique<Mesh>());
    Mesh& mesh = *_meshes[_used++];
    mesh.Vertices.clear();
    mesh.Indices.clear();
    return mesh;
}

}  // namespace engine
