/*
 * Implements the small behaviours shared by the objects that show game entities. Light and render
 * queue changes go through one helper that visits the renderers under the object and edits their
 * own materials. The timeout counts down in Update and switches its object off when the time is
 * spent.
 */
#include "scene/views/entity_view.h"

#include "engine/frame/time.h"
#include "engine/render/renderer.h"
#include "engine/types/type_builder.h"

namespace scene {
namespace {

void ChangeOwnMaterials(const Object& object, const std::function<void(Material&)>& change) {
    for (Renderer* renderer : object.GetAllInChildren<Renderer>()) {
        for (const auto& material : renderer->OwnMaterials()) change(*material);
    }
}

}  // namespace

void EntityView::Describe(TypeBuilder<EntityView>& type) {
    type.Field("_id", &EntityView::_id);
}

void EntityView::SetLight(Color color) {
    ChangeOwnMaterials(Owner(), [&](Material& material) { material.SetBaseColor(color); });
}

void EntityView::SetRenderQueue(int queue) {
    ChangeOwnMaterials(Owner(), [&](Material& material) { material.RenderQueue = queue; });
}

void EntityView::ResetRenderQueue() {
    SetRenderQueue(Material::kDefaultQueue);
}

void WeaponPartView::Describe(TypeBuilder<WeaponPartView>& type) {
    type.Base<EntityView>();
}

void BoundsExtender::Awake() {
    constexpr float kMargin = 0.2f;
    Owner().Require<MeshRenderer>().SharedMesh()->LocalBounds.Extents += Vec3(kMargin);
}

void DisableTimeout::Describe(TypeBuilder<DisableTimeout>& type) {
    type.Field("_duration", &DisableTimeout::_duration).Callable("Activate", &DisableTimeout::Activate);
}

void DisableTimeout::Activate() {
    _time = _duration;
    Owner().SetActive(true);
}

void DisableTimeout::Update() {
    // Time is checked before it is reduced: a duration of 1 with frames of 0.25 reaches zero in
    // the fourth update and switches off in the fifth.
    if (_time <= 0) return Owner().SetActive(false);
    _time -= Time::Delta();
}

}  // namespace scene
