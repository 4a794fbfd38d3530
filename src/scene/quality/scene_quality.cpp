/*
 * Fits the scene to the quality settings through components that work separately. One switches
 * objects by the chosen level of detail, others swap materials or override their properties, and
 * one culls with a field of view of its own. The material swap has two steps:
 * ReplaceMaterialForLowQuality takes the request and calls SwitchToSimpleMaterial on each object
 * in its list.
 */
#include "scene/quality/scene_quality.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace scene {

void SceneDetalizationManager::Pair::Describe(TypeBuilder<Pair>& type) {
    type.Field("Type", &Pair::Type).Field("Object", &Pair::Object);
}

void SceneDetalizationManager::Describe(TypeBuilder<SceneDetalizationManager>& type) {
    type.Field("_pairs", &SceneDetalizationManager::_pairs);
}

void SceneDetalizationManager::Awake() {
    GameSettings* settings = core::Game::Settings();
    if (!settings) return;
    auto& setting = settings->SceneDetails;
    setting.Changed.Connect(this, &SceneDetalizationManager::SetSceneDetail);
    // The signal covers later changes; this call applies the value already in force. Without
    // settings the objects stay as the scene has them.
    SetSceneDetail(setting);
}

void SceneDetalizationManager::SetSceneDetail(ESceneDetails detail) {
    for (const auto& [kinds, object] : _pairs) {
        // An object is on only if the detail contains all bits of its kinds: kinds 3 with detail 1
        // leaves bit 2 over and turns it off, while kinds 1 with detail 3 leaves nothing and turns
        // it on. Kinds 0 is on at any detail.
        if (object) object->SetActive((static_cast<int>(kinds) & ~static_cast<int>(detail)) == 0);
    }
}

void SwitchToSimpleMaterial::Describe(TypeBuilder<SwitchToSimpleMaterial>& type) {
    type.Field("AllLodesOfObject", &SwitchToSimpleMaterial::AllLodesOfObject)
        .Field("baseMaterials", &SwitchToSimpleMaterial::baseMaterials)
        .Field("simpleMaterials", &SwitchToSimpleMaterial::simpleMaterials)
        .Field("pathToMaterial", &SwitchToSimpleMaterial::pathToMaterial);
}

void SwitchToSimpleMaterial::ReplaceMaterials() {
    for (const Handle<Object>& level : AllLodesOfObject) {
        auto& renderer = level->Require<Renderer>();
        baseMaterials = renderer.SharedMaterials();
        MaterialList simple;
        // Materials are matched by slot, so simpleMaterials needs at least as many entries as the
        // renderer has slots. baseMaterials ends up with the list of the last level.
        for (size_t slot = 0; slot < baseMaterials.size(); ++slot) simple.push_back(simpleMaterials.at(slot));
        renderer.SetSharedMaterials(std::move(simple));
    }
}

void ReplaceMaterialForLowQuality::Describe(TypeBuilder<ReplaceMaterialForLowQuality>& type) {
    type.Field("isSwitchMaterials", &ReplaceMaterialForLowQuality::isSwitchMaterials)
        .Field("MaterialReplaced", &ReplaceMaterialForLowQuality::MaterialReplaced)
        .Field("ObjectsForReplaceMaterials", &ReplaceMaterialForLowQuality::ObjectsForReplaceMaterials);
}

void ReplaceMaterialForLowQuality::ReplaceMaterials() {
    for (const Handle<Object>& object : ObjectsForReplaceMaterials) {
        object->Require<SwitchToSimpleMaterial>().ReplaceMaterials();
    }
}

void ReplaceMaterialForLowQuality::Update() {
    if (!isSwitchMaterials) return;
    ReplaceMaterials();
    // The flag is a request for one run; left set, it would repeat the swap each frame.
    isSwitchMaterials = false;
    MaterialReplaced = true;
}

void LowMaterialReference::Describe(TypeBuilder<LowMaterialReference>& type) {
    type.Field("_material", &LowMaterialReference::_material);
}

void MaterialOverride::Describe(TypeBuilder<MaterialOverride>& type) {
    type.Field("_color", &MaterialOverride::_color).Field("_slice", &MaterialOverride::_slice);
}

void MaterialOverride::SetProperties() {
    // White and slice 0 mean that there is nothing to override, and the renderer's Properties are
    // left as they are.
    if (_color == Color::White() && _slice == 0) return;
    if (!_propertyBlock) _propertyBlock.emplace();
    // The colour goes in under two names, for shaders that read either one.
    _propertyBlock->SetColor("_BaseColor", _color);
    _propertyBlock->SetColor(shader_property::kColor, _color);
    _propertyBlock->SetInt("_Slice", _slice);
    Owner().Require<Renderer>().Properties = *_propertyBlock;
}

void OverrideFrustrumCulling::Describe(TypeBuilder<OverrideFrustrumCulling>& type) {
    constexpr int kNarrowest = 1, kWidest = 100;  // degrees
    type.Field("NewFov", &OverrideFrustrumCulling::NewFov).With(MinMaxAttribute(kNarrowest, kWidest));
}

void OverrideFrustrumCulling::Start() {
    _myCamera = Owner().Require<Camera>();
    Signal<Camera&>& beginCamera = Graphics::Current().BeginCamera;
    // Keeps a repeated Start from connecting the handler twice.
    beginCamera.Disconnect(this);
    beginCamera.Connect(this, [this](Camera& camera) {
        // The signal passes other cameras too, and the handler stays connected while this
        // component is disabled.
        if (&camera != _myCamera.Get() || !IsActiveAndEnabled()) return;
        // Rebuilt each time the camera begins, so it follows the camera's movement and aspect.
        // Only culling uses NewFov: a value wider than the camera's own keeps objects just outside
        // the picture from being culled.
        camera.CullingMatrix =
            Camera::Perspective(NewFov, camera.Aspect(), camera.Near, camera.Far) * camera.WorldToCameraMatrix();
    });
}

void OverrideFrustrumCulling::OnDisable() {
    // Gives culling back to the camera's own view. The handle is still empty if this runs before
    // Start.
    if (_myCamera) _myCamera->CullingMatrix.reset();
}

}  // namespace scene
