#include "lobby_ui/widgets/hero_3d_model.h"

#include "core/game/game.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/lod_group.h"
#include "engine/types/engine_parts.h"
#include "engine/types/type_builder.h"
#include "scene/mobs/mob_view.h"
#include "scene/mobs/mob_view_skin.h"
#include "scene/views/item_views.h"
#include "scene/weapons/weapon_view.h"

namespace lobby_ui {
namespace {

// The game's behaviours go, but for the look and the rifle; the engine's own parts (renderers, animator, rig) stay.
void RemoveBehaviours(Object& view) {
    for (Component* component : view.GetAllInChildren<Component>()) {
        if (dynamic_cast<MobViewSkin*>(component) || dynamic_cast<ShootEntityView*>(component)) continue;
        if (IsBehaviour(*component)) component->DestroyImmediate();
    }
}

template <class... Kinds>
void RemoveComponents(Object& view) {
    const auto remove = [](const auto& components) {
        for (Component* component : components) component->DestroyImmediate();
    };
    (remove(view.GetAllInChildren<Kinds>(true)), ...);
}

}  // namespace

void Hero3DModel::Describe(TypeBuilder<Hero3DModel>& type) {
    type.Field("_centringByBounds", &Hero3DModel::_centringByBounds)
        .Field("_animatorController", &Hero3DModel::_animatorController)
        .Field("_character", &Hero3DModel::_character);
}

void Hero3DModel::UpdateModel(MobViewSkinData skin, WeaponItem weapon, Hook processOldModel, Hook processNewModel) {
    Spawn(UpdateModelAsync(skin, weapon, std::move(processOldModel), std::move(processNewModel)));
}

Task<> Hero3DModel::UpdateModelAsync(MobViewSkinData skin, WeaponItem weapon, Hook processOldModel,
                                     Hook processNewModel) {
    const EntityType type = EntityType::GetMobType(EMobCategory::Heroes, 0);
    if (type == _mobEntity && _weaponItem == weapon)
        co_return co_await ApplySkinAsync(skin, processOldModel, processNewModel);

    CurrentViewSkin = skin;
    _mobEntity = type;
    _weaponItem = weapon;
    const int request = ++_request;
    const Handle<Hero3DModel> self = this;
    const auto isNewest = [&] { return self && _request == request; };
    Handle<MobView> view;
    bool installed = false;
    // A failed or overtaken request forgets its rifle, so that the same look asked for again is fetched anew: kept,
    // it left the hero missing until the look changed, and an older view arriving late took the newer one's place.
    const ScopeExit unlessInstalled([&] {
        if (installed) return;
        if (view) view->Owner().Destroy();
        if (isNewest()) _weaponItem.reset();
    });

    Task<> farewell = processOldModel && _mobView ? processOldModel(_mobView) : Task<>();
    view = co_await ItemViews::Current().GetMobView(EntityType::Hero, weapon, ViewVariant::Default, skin);
    co_await farewell;
    if (!isNewest() || !view) co_return;

    Update3DModel(view);
    installed = true;
    if (CurrentViewSkin != skin) co_await Dress();
    if (self && processNewModel) co_await processNewModel(_mobView);
}

void Hero3DModel::ApplySkin(MobViewSkinData skin, Hook processOldSkin, Hook processNewSkin) {
    Spawn(ApplySkinAsync(skin, std::move(processOldSkin), std::move(processNewSkin)));
}

Task<> Hero3DModel::ApplySkinAsync(MobViewSkinData skin, Hook processOldSkin, Hook processNewSkin) {
    // A view that is still on its way is dressed when it comes.
    if (std::exchange(CurrentViewSkin, skin) == skin || !_mobView) co_return;
    const Handle<Hero3DModel> self = this;
    if (processOldSkin) co_await processOldSkin(_mobView);
    if (self) co_await Dress();
    if (self && processNewSkin) co_await processNewSkin(_mobView);
}

Task<> Hero3DModel::Dress() {
    const Handle<Hero3DModel> self = this;
    co_await _mobView->Require<MobViewSkin>().ApplySkinData(CurrentViewSkin);
    if (self && _weaponEntityView) co_await _weaponEntityView->ApplySkinData(CurrentViewSkin);
    if (self) _mobView->SetLayerRecursively(kLayer);  // a new hat comes on the layer of its template
}

void Hero3DModel::Update3DModel(Handle<MobView> view) {
    if (!view) return;
    if (_mobView) _mobView->Destroy();
    for (Object* old : Owner().Children()) old->Destroy();
    Object& model = view->Owner();
    _mobView = model;
    _weaponEntityView = view->Gun();

    auto* animator = model.Get<Animator>();
    if (animator) SetUpAnimator(*animator);
    RemoveBehaviours(model);
    RemoveComponents<Camera, ParticleSystem>(model);
    for (LodGroup* details : model.GetAllInChildren<LodGroup>(true)) details->ForceLod(0);
    model.SetParent(&Owner());
    model.SetActive(true);
    if (animator) animator->Advance(0);  // posed before it is measured
    Place(model);
    model.SetLayerRecursively(kLayer);
}

void Hero3DModel::SetUpAnimator(Animator& animator) const {
    constexpr float kCharacterDelaySeconds = 0.01f;
    if (_weaponEntityView && _weaponEntityView->LobbyController()) {
        animator.SetController(_weaponEntityView->LobbyController());
    } else if (_animatorController) {
        animator.SetController(_animatorController);
    }
    if (_character == 0) return;
    core::Game::Timeline().AddAction(
        {&animator, [&animator, character = _character] { animator.SetInteger("Character", character); }},
        kCharacterDelaySeconds);
}

void Hero3DModel::Place(Object& view) const {
    // Measured where it will stand: measured where it came, a view that came off its origin was centred off its body.
    view.SetLocalScale(Vec3(1));
    view.SetLocalRotation({});
    view.SetLocalPosition({});
    if (!_centringByBounds) return;
    Bounds bounds{Owner().Position(), {}};
    for (const Renderer* renderer : view.GetAllInChildren<Renderer>()) bounds.Encapsulate(renderer->WorldBounds());
    const Vec3 centre = view.InverseTransformPoint(bounds.Center);
    view.SetLocalPosition({0, -centre.y, -centre.z});
}

void Hero3DModel::SetAnimatorSetGlovesState(bool state) {
    if (_mobView) _mobView->Require<MobViewSkin>().SetAnimatorGlovesSkinState(state);
}

}  // namespace lobby_ui
