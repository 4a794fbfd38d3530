/*
 * Makes and edits triangle meshes, and derives the data that depends on their vertices. The
 * editing methods append vertices and indices and stretch the last sub-mesh over them, but leave
 * bounds and version as they were until Changed runs. Changed checks the indices, then works out
 * the box of the mesh and of each joint and takes a new version. Addresses outside `builtin/` go
 * to the model loader.
 */
#include "engine/render/mesh.h"

#include "engine/platform/asset_cache.h"
#include "engine/render/model_asset.h"

namespace engine {
namespace {

constexpr int kSphereRings = 12;
constexpr int kSphereSides = 24;

/// A square of side 1 that faces -z, before it is moved by `offset` and turned.
void AddSquare(Mesh& mesh, Quat turn, Vec3 offset) {
    const auto corner = [&](float u, float v) {
        // The offset is applied before the turn, so it turns with the square. v runs downwards:
        // (0, 0) is the top left corner seen from the front.
        return Vertex{turn * (Vec3(u - 0.5f, 0.5f - v, 0) + offset), turn * -kForward, {u, v}};
    };
    mesh.AddQuad({corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

void AddCube(Mesh& mesh) {
    // Each face starts half a unit towards -z and is turned into place: four round the y axis,
    // then two by pitch. Faces share no vertices, so each keeps its flat normal.
    for (const Vec2& turn : {Vec2(0, 0), Vec2(0, 90), Vec2(0, 180), Vec2(0, 270), Vec2(90, 0), Vec2(-90, 0)}) {
        AddSquare(mesh, Euler(turn.x, turn.y, 0), kForward * -0.5f);
    }
}

void AddSphere(Mesh& mesh) {
    const auto corner = [](int side, int ring) {
        const Vec2 uv(static_cast<float>(side) / kSphereSides, static_cast<float>(ring) / kSphereRings);
        // Ring 0 has pitch -90, the top pole, and ring 12 has +90, the bottom. Side 24 lies where
        // side 0 does but has u = 1 instead of 0, so the texture closes without running backwards
        // across the last column.
        const Vec3 normal = Euler(180 * uv.y - 90, -360 * uv.x, 0) * kForward;
        return Vertex{normal * 0.5f, normal, uv};
    };
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int side = 0; side < kSphereSides; ++side) {
            mesh.AddQuad(
                {corner(side, ring), corner(side + 1, ring), corner(side + 1, ring + 1), corner(side, ring + 1)});
        }
    }
}

std::shared_ptr<Mesh> MakeBuiltInMesh(std::string_view address) {
    auto mesh = std::make_shared<Mesh>();
    if (address == "builtin/quad") AddSquare(*mesh, Quat(), Vec3(0));
    if (address == "builtin/cube") AddCube(*mesh);
    if (address == "builtin/sphere") AddSphere(*mesh);
    // An unknown name has matched none of the shapes, which shows as a mesh without vertices.
    if (mesh->Vertices.empty()) throw std::invalid_argument("There is no mesh " + std::string(address));
    mesh->Name = address;
    mesh->Materials = {std::make_shared<Material>()};
    mesh->Changed();
    return mesh;
}

void Enclose(std::optional<Bounds>& bounds, Vec3 point) {
    // The first point makes a box of no size around itself; starting from a default box would draw
    // in a place where there may be no vertex.
    bounds = bounds ? Bounds::FromCorners(glm::min(bounds->Min(), point), glm::max(bounds->Max(), point))
                    : Bounds{point, Vec3(0)};
}

uint8_t StrongestJoint(const Vertex& vertex) {
    int strongest = 0;
    for (int slot = 1; slot < 4; ++slot) {
        // On equal weights the earlier slot wins.
        if (vertex.Weights[slot] > vertex.Weights[strongest]) strongest = slot;
    }
    return vertex.Joints[strongest];
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Load(std::string_view address) {
    if (!address.starts_with("builtin/")) return LoadModelMesh(address);
    return AssetCache<Mesh>::Get(address, [address] { return MakeBuiltInMesh(address); });
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>();
    copy->Name = Name;
    copy->Vertices = Vertices;
    copy->Indices = Indices;
    copy->SubMeshes = SubMeshes;
    copy->Materials = Materials;
    copy->JointNames = JointNames;
    copy->BindPoses = BindPoses;
    copy->Changed();
    // Changed has just worked out bounds from the vertices; copying afterwards keeps bounds that
    // were set by hand on the source. Gpu is not copied, so the clone has no graphics resource
    // yet.
    copy->LocalBounds = LocalBounds;
    return copy;
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const Mat4 normals = glm::transpose(Inverse(transform));
    for (const Vertex& vertex : other.Vertices) Vertices.push_back(Transformed(vertex, transform, normals));
    for (uint32_t index : other.Indices) Indices.push_back(first + index);
    ExtendLastSubMesh();
}

void Mesh::AddQuad(const std::array<Vertex, 4>& clockwise) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), clockwise.begin(), clockwise.end());
    for (uint32_t corner : {0, 1, 2, 0, 2, 3}) Indices.push_back(first + corner);
    ExtendLastSubMesh();
}

void Mesh::ExtendLastSubMesh() {
    if (SubMeshes.empty()) SubMeshes.emplace_back();
    // The last sub-mesh runs to the end of the indices. If it starts at 6 and a quad brings the
    // total from 12 to 18, its count goes from 6 to 12.
    SubMeshes.back().IndexCount = static_cast<uint32_t>(Indices.size()) - SubMeshes.back().FirstIndex;
}

void Mesh::Clear() {
    Vertices.clear();
    Indices.clear();
    SubMeshes.clear();
}

void Mesh::Changed() {
    const bool strayIndex = std::ranges::any_of(Indices, [&](uint32_t index) { return index >= Vertices.size(); });
    const bool strayRange = std::ranges::any_of(
        SubMeshes, [&](SubMesh range) { return size_t{range.FirstIndex} + range.IndexCount > Indices.size(); });
    if (strayIndex || strayRange) throw std::out_of_range("An index of mesh \"" + Name + "\" is out of range");

    std::optional<Bounds> all;
    _jointBounds.assign(BindPoses.size(), std::nullopt);
    for (const Vertex& vertex : Vertices) {
        Enclose(all, vertex.Position);
        // Throws if a vertex's strongest joint has no bind pose. A joint that is strongest for no
        // vertex keeps an empty box.
        if (!BindPoses.empty()) Enclose(_jointBounds.at(StrongestJoint(vertex)), vertex.Position);
    }
    LocalBounds = all.value_or(Bounds());

    // One counter serves all meshes, so a version identifies both the mesh and its state.
    static uint32_t lastVersion = 0;
    _version = ++lastVersion;
}

std::array<uint8_t, 4> PackColor(Color color) {
    // Adding a half before truncating rounds to the nearest step: 0.5 gives 128, and 1 gives 255.
    const auto pack = [](float channel) { return Truncate<uint8_t>(channel * UINT8_MAX + 0.5f); };
    return {pack(color.r), pack(color.g), pack(color.b), pack(color.a)};
}

Vertex Transformed(Vertex vertex, const Mat4& transform, const Mat4& normals) {
    vertex.Position = MultiplyPoint(transform, vertex.Position);
    vertex.Normal = Normalized(MultiplyVector(normals, vertex.Normal));
    return vertex;
}

}  // namespace engine
