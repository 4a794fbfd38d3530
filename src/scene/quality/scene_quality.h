#pragma once

#include "core/settings/render_quality.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "scene/layer.h"

// Components with which a map's author tunes what is drawn.

namespace scene {

/// Shows each of its objects while the player's scene details include all of that object's kinds.
class SceneDetalizationManager final : public Component {
public:
    struct Pair {
        static void Describe(TypeBuilder<Pair>& type);

        ESceneDetails Type = ESceneDetails::Props;
        Handle<engine::Object> Object;
    };

    static void Describe(TypeBuilder<SceneDetalizationManager>& type);

    void SetSceneDetail(ESceneDetails detail);
    void Awake() override;

private:
    std::vector<Pair> _pairs;
};

/// Gives every level of detail of an object cheaper materials, slot by slot.
class SwitchToSimpleMaterial final : public Component {
public:
    static void Describe(TypeBuilder<SwitchToSimpleMaterial>& type);

    /// Throws when there are fewer simple materials than slots.
    void ReplaceMaterials();

    std::vector<Handle<Object>> AllLodesOfObject;
    MaterialList baseMaterials;  // those that were replaced last
    MaterialList simpleMaterials;
    std::string pathToMaterial;  // for authors only
};

/// Once it is armed, has its objects switch to their simple materials.
class ReplaceMaterialForLowQuality final : public Component {
public:
    static void Describe(TypeBuilder<ReplaceMaterialForLowQuality>& type);

    void ReplaceMaterials();
    void Update() override;

    bool isSwitchMaterials = false;
    bool MaterialReplaced = false;
    std::vector<Handle<Object>> ObjectsForReplaceMaterials;
};

/// Only holds a material.
class LowMaterialReference final : public Component {
public:
    static void Describe(TypeBuilder<LowMaterialReference>& type);

private:
    std::shared_ptr<Material> _material;
};

/// Tints its object's renderer without copying the material.
class MaterialOverride final : public Component {
public:
    static void Describe(TypeBuilder<MaterialOverride>& type);

    void SetProperties();
    void Awake() override { SetProperties(); }

private:
    Color _color = Color::White();
    uint8_t _slice = 0;
    std::optional<MaterialPropertyBlock> _propertyBlock;  // made on first need
};

/// Has the camera on its object cull as if it had another field of view.
class OverrideFrustrumCulling final : public Component {
public:
    static void Describe(TypeBuilder<OverrideFrustrumCulling>& type);

    void Start() override;
    void OnDisable() override;

    float NewFov = 60;  // degrees

private:
    Handle<Camera> _myCamera;
};

}  // namespace scene
