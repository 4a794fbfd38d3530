#pragma once

#include "engine/render/frame/draw_item.h"
#include "engine/render/frame/viewpoint.h"
#include "engine/scene/component.h"

namespace engine {

/// Base of whatever cameras draw. It is drawn while it is enabled, on its object's layer.
class Renderer : public Component {
public:
    static void Describe(TypeBuilder<Renderer>& type);
    /// The enabled ones.
    static const std::vector<Renderer*>& All();

    /// One for each sub-mesh; the last serves any further ones. Changing these changes all their users.
    const MaterialList& SharedMaterials() const { return _materials.empty() ? DefaultMaterials() : _materials; }
    /// An empty list puts the default ones back.
    void SetSharedMaterials(MaterialList materials);
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// Gives this renderer copies of its materials, the first time, and returns them.
    const MaterialList& OwnMaterials();
    Material& OwnMaterial() { return *OwnMaterials().at(0); }

    virtual Bounds WorldBounds() const = 0;

    // For the frame's collector.
    /// Whether it is merged into the static batches.
    bool IsBatched() const { return IsStatic && Properties.IsEmpty() && _detail == Detail::NotInGroup; }
    bool IsShownIn(const Viewpoint& view) const;
    virtual void AddDrawItems(const Viewpoint& view, std::vector<DrawItem>& items) = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Overrides properties of the materials for this renderer alone.
    MaterialPropertyBlock Properties;
    bool IsStatic = false;
    bool CastShadows = true;

protected:
    virtual const MaterialList& DefaultMaterials() const = 0;
    /// Adds an item like `base` for each of the mesh's sub-meshes.
    void AddSubMeshes(const Mesh& mesh, DrawItem base, std::vector<DrawItem>& items) const;

private:
    friend class LodGroup;
    enum class Detail : uint8_t { NotInGroup, Selected, Unselected };

    MaterialList _materials;
    bool _ownsMaterials = false;
    Detail _detail = Detail::NotInGroup;
};

/// Draws a mesh at its object.
class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    Bounds WorldBounds() const override;
    void AddDrawItems(const Viewpoint& view, std::vector<DrawItem>& items) override;

protected:
    const MaterialList& DefaultMaterials() const override;

private:
    std::shared_ptr<Mesh> _mesh;
};

/// Draws a mesh whose vertices follow bones.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    /// A mesh that names its joints takes the nearest objects of those names as its bones.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// By joint.
    const std::vector<Handle<Object>>& Bones() const;
    void SetBones(std::vector<Handle<Object>> bones) { _bones = std::move(bones); }

    /// Follows the pose.
    Bounds WorldBounds() const override;
    void AddDrawItems(const Viewpoint& view, std::vector<DrawItem>& items) override;

    void Awake() override { Bones(); }

private:
    const MaterialList& DefaultMaterials() const override;
    Mat4 JointMatrix(size_t joint) const;
    Bounds PosedBounds(std::vector<Mat4>* pose) const;

    std::shared_ptr<Mesh> _mesh;
    mutable std::vector<Handle<Object>> _bones;
    std::vector<Mat4> _pose;  // by joint, as of the last draw
};

}  // namespace engine
