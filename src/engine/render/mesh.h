#pragma once

#include "engine/render/material.h"

namespace engine {

struct Vertex {
    Vec3 Position{0, 0, 0};
    Vec3 Normal{0, 1, 0};
    Vec2 Uv{0, 0};
    std::array<uint8_t, 4> Tint{255, 255, 255, 255};
    std::array<uint8_t, 4> Joints{};
    Vec4 Weights{1, 0, 0, 0};
};

/// The run of a mesh's indices that one material draws.
struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

/// Triangles, clockwise seen from the front. Call Changed after editing them.
class Mesh : Pinned {
public:
    static constexpr size_t kMaxJoints = 64;

    /// `models/x.glb#Name`, or `builtin/cube`, `builtin/sphere`, `builtin/quad`. Shared; throws if there is none.
    static std::shared_ptr<Mesh> Load(std::string_view address);
    std::shared_ptr<Mesh> Clone() const;

    /// Adds all of `other`, moved by `transform`, to this mesh's last sub-mesh.
    void Append(const Mesh& other, const Mat4& transform = Mat4(1));
    /// Adds two triangles to the last sub-mesh.
    void AddQuad(const std::array<Vertex, 4>& clockwise);
    void Clear();

    /// Works out the bounds anew, and has the mesh sent to the graphics device again. Throws on a stray index.
    void Changed();
    /// No two meshes share one, once they have been changed.
    uint32_t Version() const { return _version; }
    /// By joint: the box round the vertices that mostly follow it, if any do.
    std::span<const std::optional<Bounds>> JointBounds() const { return _jointBounds; }

    std::string Name;
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<SubMesh> SubMeshes;
    MaterialList Materials;  // those that it came with, by sub-mesh
    Bounds LocalBounds;
    std::vector<std::string> JointNames;
    std::vector<Mat4> BindPoses;  // by joint: from the mesh's space to the joint's
    mutable std::unique_ptr<GpuResource> Gpu;

private:
    void ExtendLastSubMesh();

    uint32_t _version = 0;
    std::vector<std::optional<Bounds>> _jointBounds;
};

/// A colour as a vertex holds it.
std::array<uint8_t, 4> PackColor(Color color);
/// `vertex` in the space that `transform` leads to; `normals` is the inverse transpose of `transform`.
Vertex Transformed(Vertex vertex, const Mat4& transform, const Mat4& normals);

}  // namespace engine
