/*
 * Places gear models inside lobby screens. PlaceDisplayModel is the common end of both loading
 * paths: it empties the holder, attaches the model and centres it. Weapon3DModel adds the player's
 * paint and lets a newer request overtake an older one, while ItemViewBinder returns the view it
 * holds to the pool.
 */
#include "lobby_ui/weapons/weapon_3d_model.h"

#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/renderer.h"
#include "engine/types/engine_parts.h"
#include "engine/types/type_builder.h"
#include "scene/game/game_view.h"
#include "scene/views/item_views.h"
#include "scene/weapons/weapon_view.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace lobby_ui {
namespace {

// The loop depends on immediate destruction: a child destroyed later would still be counted, and
// the loop would not end.
void RemoveChildren(Object& holder) {
    while (holder.ChildCount() > 0) holder.Child(0).DestroyImmediate();
}

Vec3 LocalCentreOf(Object& model) {
    // Starts as a point at the model's own position, so a model without meshes gives its origin.
    Bounds bounds{model.Position(), {}};
    for (const MeshRenderer* mesh : model.GetAllInChildren<MeshRenderer>()) bounds.Encapsulate(mesh->WorldBounds());
    for (const auto* mesh : model.GetAllInChildren<SkinnedMeshRenderer>()) bounds.Encapsulate(mesh->WorldBounds());
    return model.InverseTransformPoint(bounds.Center);
}

void ResetTransform(Object& object) {
    object.SetLocalPosition({});
    object.SetLocalRotation({});
    object.SetLocalScale(Vec3(1));
}

}  // namespace

void PlaceDisplayModel(Object& model, Object& holder, bool centred) {
    RemoveChildren(holder);
    model.SetParent(&holder);
    // Follows SetParent because local values are relative to the parent. It also makes the
    // centring below right: with no rotation and a scale of 1, an offset in the model's space is
    // the same in the holder's.
    ResetTransform(model);
    model.SetActive(true);
    model.SetLayerRecursively(kUI3dModelLayer);
    if (!centred) return;
    const Vec3 centre = LocalCentreOf(model);
    // Sideways the model keeps its own pivot. A centre of (0.1, 0.2, 0.5) gives the position (0,
    // -0.2, -0.5).
    model.SetLocalPosition({0, -centre.y, -centre.z});
}

Task<> LoadDisplayModel(EntityType item, Handle<Object> holder) {
    const Handle<Object> model = co_await GameView::ItemViews().GetEntityView(item, {}, false);
    // Both are tested after the wait, since the screen may have closed meanwhile.
    if (model && holder) PlaceDisplayModel(*model, *holder, true);
}

void Weapon3DModel::Describe(TypeBuilder<Weapon3DModel>& type) {
    type.Field("_centringByWeaponBounds", &Weapon3DModel::_centringByWeaponBounds);
}

Task<> Weapon3DModel::UpdateModel(WeaponItem item, MobViewSkinData skin) {
    constexpr float kSettleSeconds = 0.3f;
    // The paint counts too: the same rifle in a new paint kept showing the old one.
    if (item == _weaponItem && skin == _skin && !IsUpdating()) co_return;
    // Overtakes the request before this one, which finds its token cancelled when it resumes.
    const CancellationToken token = _cancelSource.Renew();
    _weaponItem = item;
    _skin = skin;
    // Requested before the pause, so that loading and settling overlap instead of adding up.
    Task<Handle<ShootEntityView>> request = GameView::ItemViews().GetWeaponView(item);
    // On the unscaled clock: a rifle window over the kill cam's all but frozen time never showed its rifle.
    co_await DelayUnscaled(kSettleSeconds);
    const Handle<ShootEntityView> view = co_await request;
    if (!view) co_return;
    Object& model = view->Owner();
    // This request's model was never placed, so it is destroyed here; otherwise it would stay in
    // the scene or replace the newer rifle.
    if (token.IsCancelled()) co_return model.Destroy();

    for (Component* component : model.GetAllInChildren<Component>()) {
        // The rifle's own view stays, switched off: its paint loads after the frame ends and is lost without it.
        if (component != view.Get() && IsBehaviour(*component)) component->Destroy();
    }
    for (Camera* camera : model.GetAllInChildren<Camera>(true)) camera->Destroy();
    // Pins the detail level, so it does not change with the model's size on screen.
    for (LodGroup* details : model.GetAllInChildren<LodGroup>(true)) details->ForceLod(0);
    PlaceDisplayModel(model, Owner(), _centringByWeaponBounds);
    view->SetEnabled(false);
    view->Spawn(view->ApplySkinData(skin));
}

void Weapon3DModel::ClearView() {
    // An empty holder makes IsUpdating true, so the next UpdateModel loads even the same rifle
    // again.
    RemoveChildren(Owner());
}

void ItemViewBinder::Describe(TypeBuilder<ItemViewBinder>& type) {
    type.Base<ABinder>()
        .Field("_viewPlace", &ItemViewBinder::_viewPlace)
        .Field("_instance", &ItemViewBinder::_instance);
}

void ItemViewBinder::Awake() {
    if (!_viewPlace) _viewPlace = Owner();
    ValueBinder::Awake();
}

void ItemViewBinder::Bind(bool) {
    // Emptied first, so the same view cannot go back to the pool twice.
    const Handle<EntityView> view = std::exchange(_instance, {});
    if (!view) return;
    view->Owner().SetActive(false);
    view->Owner().SetParent(nullptr);
    // The pool hands this view to others, so the marks of this place (parent, transform, render
    // queue) are removed before it is returned.
    ResetTransform(view->Owner());
    view->ResetRenderQueue();
    GameView::World()->Assets().PutItemView(*view);
}

}  // namespace lobby_ui
