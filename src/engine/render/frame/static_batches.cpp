/*
 * Merges unmoving draw items that share a call state into world-space meshes and cuts these into
 * chunks of at most 1024 triangles, each with its own bounds. Update compares the items with those
 * of the last merge and stops there if nothing changed. Otherwise it drops all meshes and chunks,
 * groups the items and has Merge flatten, cut and append each group. Chunks point into meshes
 * owned by the same object, so a chunk copied elsewhere must not be used after the next merge.
 */
#include "engine/render/frame/static_batches.h"

namespace engine {
namespace {

constexpr size_t kChunkTriangles = 1024;

struct BatchTriangle {
    Vec3 Center;
    std::array<uint32_t, 3> Corners;
};

bool IsSameItem(const DrawItem& a, const DrawItem& b) {
    return a.Surface == b.Surface && CallStateOf(a) == CallStateOf(b) && a.Shape == b.Shape &&
           a.Range.FirstIndex == b.Range.FirstIndex && a.World == b.World;
}

/// Copies the item's vertices into `vertices`, in world space, and lists its triangles.
void Flatten(const DrawItem& item, std::vector<Vertex>& vertices, std::vector<BatchTriangle>& triangles) {
    const auto indices = std::span(item.Shape->Indices).subspan(item.Range.FirstIndex, item.Range.IndexCount);
    if (indices.empty()) return;
    const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
    // The shift may wrap below zero, and the later addition wraps it back: with 10 vertices so far
    // and a lowest index of 50, index 52 becomes 12.
    const uint32_t shift = static_cast<uint32_t>(vertices.size()) - *lowest;
    const Mat4 normals = glm::transpose(glm::inverse(item.World));
    for (uint32_t i = *lowest; i <= *highest; ++i) {
        vertices.push_back(Transformed(item.Shape->Vertices[i], item.World, normals));
    }

    const bool isMirrored = glm::determinant(item.World) < 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        BatchTriangle triangle{Vec3(0), {indices[i] + shift, indices[i + 1] + shift, indices[i + 2] + shift}};
        // A mirroring transform reverses the winding, so two corners change places to keep the
        // same side in front.
        if (isMirrored) std::swap(triangle.Corners[1], triangle.Corners[2]);
        for (uint32_t corner : triangle.Corners) triangle.Center += vertices[corner].Position / 3.0f;
        triangles.push_back(triangle);
    }
}

/// Halves the triangles along their longest axis until each part is small enough.
void CutIntoChunks(std::span<BatchTriangle> triangles, std::vector<std::span<BatchTriangle>>& chunks) {
    // 3000 triangles become two parts of 1500, then four of 750. The parts are spans into the
    // caller's list, which must not grow while they are in use.
    if (triangles.size() <= kChunkTriangles) {
        if (!triangles.empty()) chunks.push_back(triangles);
        return;
    }
    Vec3 low = triangles[0].Center, high = low;
    for (const auto& triangle : triangles) {
        low = glm::min(low, triangle.Center);
        high = glm::max(high, triangle.Center);
    }
    const Vec3 size = high - low;
    const int axis = size.x >= std::max(size.y, size.z) ? 0 : size.y >= size.z ? 1 : 2;
    const size_t half = triangles.size() / 2;
    // Cutting by count and not at the middle of the box leaves both halves filled even if all
    // centres coincide, so the recursion ends. Neither half needs an order of its own.
    std::nth_element(triangles.begin(), triangles.begin() + half, triangles.end(),
                     [axis](const auto& a, const auto& b) { return a.Center[axis] < b.Center[axis]; });
    CutIntoChunks(triangles.first(half), chunks);
    CutIntoChunks(triangles.subspan(half), chunks);
}

/// Appends a chunk with vertices of its own, since a software renderer shades all that lie between its indices.
Bounds AppendChunk(std::span<BatchTriangle> triangles, std::span<const Vertex> vertices, Mesh& mesh) {
    // The artist's order decides between triangles that lie in one plane.
    std::sort(triangles.begin(), triangles.end(), [](const auto& a, const auto& b) { return a.Corners < b.Corners; });
    // From an index in the flattened list to its copy in the mesh, so that corners shared within
    // the chunk stay shared.
    std::unordered_map<uint32_t, uint32_t> copies;
    // Needs at least one triangle, which CutIntoChunks sees to by dropping empty parts. A centre
    // lies inside its triangle, so starting from it does not widen the box.
    Vec3 low = triangles[0].Center, high = low;
    for (const auto& triangle : triangles) {
        for (uint32_t corner : triangle.Corners) {
            const auto [copy, isNew] = copies.try_emplace(corner, static_cast<uint32_t>(mesh.Vertices.size()));
            if (isNew) mesh.Vertices.push_back(vertices[corner]);
            mesh.Indices.push_back(copy->second);
            low = glm::min(low, vertices[corner].Position);
            high = glm::max(high, vertices[corner].Position);
        }
    }
    return Bounds::FromCorners(low, high);
}

}  // namespace

void StaticBatches::Update(std::span<const DrawItem> items) {
    std::vector<uint32_t> versions;
    for (const auto& item : items) versions.push_back(item.Shape->Version());
    // Equal version lists also mean equal counts, so std::equal cannot run past the end of
    // _sources. The versions catch a mesh that was edited in place, which IsSameItem would not
    // notice.
    if (versions == _meshVersions && std::equal(items.begin(), items.end(), _sources.begin(), IsSameItem)) return;

    _sources.assign(items.begin(), items.end());
    _meshVersions = std::move(versions);
    _meshes.clear();
    _chunks.clear();
    ++_version;

    std::map<decltype(CallStateOf({})), size_t> groupByKey;
    std::vector<std::vector<const DrawItem*>> groups;  // in the scene's order, so that every run draws alike
    for (const auto& item : items) {
        const auto [entry, isNew] = groupByKey.try_emplace(CallStateOf(item), groups.size());
        if (isNew) groups.emplace_back();
        groups[entry->second].push_back(&item);
    }
    for (const auto& group : groups) Merge(group);
}

void StaticBatches::Merge(std::span<const DrawItem* const> alike) {
    std::vector<Vertex> vertices;
    std::vector<BatchTriangle> triangles;
    for (const DrawItem* item : alike) Flatten(*item, vertices, triangles);
    std::vector<std::span<BatchTriangle>> parts;
    CutIntoChunks(triangles, parts);

    // Held by pointer, so the address stored in the chunks stays good when _meshes grows.
    Mesh& mesh = *_meshes.emplace_back(std::make_unique<Mesh>());
    for (const auto part : parts) {
        DrawItem chunk = *alike.front();
        chunk.Shape = &mesh;
        chunk.World = Mat4(1);
        // Set before AppendChunk adds to the mesh, while the index count is still the place where
        // this chunk begins.
        chunk.Range = {static_cast<uint32_t>(mesh.Indices.size()), static_cast<uint32_t>(3 * part.size())};
        chunk.Reach = AppendChunk(part, vertices, mesh);
        _chunks.push_back(chunk);
    }
    mesh.Changed();
}

}  // namespace engine
