#pragma once

#include "engine/render/renderer.h"
#include "framework/layer.h"

namespace framework {

/// When it starts, draws the meshes below it as one with one material. Each part still follows its own object.
class MeshMerger final : public Component {
public:
    static void Describe(TypeBuilder<MeshMerger>& type);

    void Start() override;

    std::vector<Handle<MeshRenderer>> meshFilters;  // all active ones when empty
    std::shared_ptr<Material> material;             // the first part's when unset
};

/// Lights a coarse level of detail like the finest one.
class LightmappedLOD final : public Component {
public:
    void Awake() override;

    Handle<MeshRenderer> currentRenderer;
};

/// The size and centre by which its object's level of detail is chosen.
class LODGroupOverride final : public Component {
public:
    static void Describe(TypeBuilder<LODGroupOverride>& type);

    /// Applies them; the engine does not call it.
    void OnStart();

    float lodSize = 1;
    Vec3 localReference;
};

/// Marks the object that groups a scene's layers.
class SceneLayers final : public Component {};

}  // namespace framework
