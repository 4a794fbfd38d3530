/*
 * Shows and sounds a weapon in a character's hand, and paints it with its owner's skin.
 * ShootHappened drives a shot: flash and sound at once, a casing sound through the timeline, a
 * shell ejected now or when the bolt moves, and perhaps a projectile view, whose id is stored on
 * the projectile entity. The flag _haveShell ties a shot to the later bolt movement, and an
 * enabled _scope hides flash and shell. The derived weapons decide which shots get a view and from
 * which pool it comes. The weapon must hang under its holder before Init, which searches the
 * parents for it.
 */
#include "scene/weapons/weapon_view.h"

#include "core/bundles/asset_refs.h"
#include "core/entities/entity_extensions.h"
#include "core/settings/game_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/lod_group.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/objects/object_extensions.h"
#include "gamedata/weapons/weapon_info.h"
#include "scene/mobs/mob_view.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/weapons/scope_view.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace scene {
namespace {

constexpr uint8_t kLastMuzzleBrake = 100;  // barrel parts above this element are suppressors
constexpr float kShellEjectDelay = 0.2f;   // unscaled seconds after the bolt has moved

}  // namespace

// Only what is set up in advance is listed. State found or changed in play, such as
// _bulletCausingSfxSource, _haveShell and _scope, stays out.
void ShootEntityViewBase::Describe(TypeBuilder<ShootEntityViewBase>& type) {
    using View = ShootEntityViewBase;
    type.Base<EntityView>()
        .Field("_handsController", &View::_handsController)
        .Field("_bodyController", &View::_bodyController)
        .Field("_lobbyController", &View::_lobbyController)
        .Field("_shootPoint", &View::_shootPoint)
        .Field("_projectile", &View::_projectile)
        .Field("_finalShotProjectile", &View::_finalShotProjectile)
        .Field("_muzzleFlashGfx", &View::_muzzleFlashGfx)
        .Field("_shellEjectGfx", &View::_shellEjectGfx)
        .Field("_weaponSounds", &View::_weaponSounds)
        .Field("_shootSfxSource", &View::_shootSfxSource)
        .Field("_weaponSfxSource", &View::_weaponSfxSource)
        .Field("_scopeJoint", &View::_scopeJoint)
        .Field("_bipodJoint", &View::_bipodJoint)
        .Field("_suppressorJoint", &View::_suppressorJoint)
        .Field("_magazineJoint", &View::_magazineJoint)
        .Field("_boltJoint", &View::_boltJoint)
        .Field("_bulletJoint", &View::_bulletJoint)
        .Field("_magazineRigHP", &View::_magazineRigHP)
        .Field("_boltRigHP", &View::_boltRigHP)
        .Field("_bodyRenderers", &View::_bodyRenderers);
}

// Only a weapon under a MobView finds a source for its casing sounds; elsewhere, as in a lobby,
// those sounds stay silent. The finest detail and the wide bounds are for the hands alone, because
// they cost more to draw.
void ShootEntityViewBase::Init(bool isHands) {
    _isHandsContoller = isHands;
    if (const auto* holder = Owner().GetInParent<MobView>()) _bulletCausingSfxSource = holder->FootStepAudioSource();
    SceneObjectExtensions::SwitchLayerRecursively(Owner(), BattleLayers::kWorld,
                                                  isHands ? ViewLayers::kHands : Owner().Layer());
    if (!_isHandsContoller) return;
    ShowFinestDetail();
    WidenMeshBounds();
}

void ShootEntityViewBase::ShowFinestDetail() {
    for (LodGroup* group : Owner().GetAllInChildren<LodGroup>(true)) group->ForceLod(0);
}

// So close to the eye, a part must never be culled.
void ShootEntityViewBase::WidenMeshBounds() {
    constexpr float kMargin = 1;
    GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    for (MeshRenderer* renderer : Owner().GetAllInChildren<MeshRenderer>(true)) {
        if (!renderer->SharedMesh()) continue;
        // The bounds are copied before the mesh is widened, so ChangedMeshesBounds keeps the
        // original ones under the clone. Extents of 0.2 become 1.2 on each axis, while the
        // recorded ones stay 0.2.
        const Bounds bounds = renderer->SharedMesh()->LocalBounds;
        std::shared_ptr<Mesh> own = renderer->SharedMesh()->Clone();  // the rifles of the others keep theirs
        renderer->SetSharedMesh(own);
        world->ChangedMeshesBounds.try_emplace(own, bounds);
        own->LocalBounds.Extents += Vec3(kMargin);
    }
}

void ShootEntityViewBase::SetScope(EntityView* view) {
    if (view) _scope = dynamic_cast<ScopeView&>(*view);
}

ScopeView* ShootEntityViewBase::Scope() const {
    return _scope;
}

// Element 100 still counts as a muzzle brake, and 101 is the first suppressor.
bool ShootEntityViewBase::IsWithSuppressor() const {
    const auto& parts = EntityType().RequiredInfo<ShootTypeInfo>().SuppressorUpgrades;
    const uint8_t level = _weaponData.BarrelLevel();
    // The level comes with another player's weapon: one past the table would throw at each of that player's shots
    // and cost them their tracer, so it reads as no suppressor.
    return level < parts.size() && parts[level].Element() > kLastMuzzleBrake;
}

Task<> ShootEntityViewBase::ApplySkinData(MobViewSkinData skin) {
    _skinData = skin;
    return ApplySkin();
}

Task<> ShootEntityViewBase::ApplySkin() {
    if (!_isSkinInitialized) {
        // An empty skin stands for a body not yet painted. If the wanted skin is empty too, the
        // comparison below ends the work, and the fresh materials stay as they are.
        _weaponSkin = {};
        for (const Handle<MeshRenderer>& renderer : _bodyRenderers) renderer->OwnMaterial();
        _isSkinInitialized = true;
    }
    const gamedata::EntityType skin = _skinData.WeaponSkinEntityType();
    if (skin == _weaponSkin) co_return;

    // A coroutine does not keep its view alive, so this handle is what can be asked after the
    // wait, before any member is read.
    const Handle<ShootEntityViewBase> self = this;
    const auto paint = ItemViews::Current().GetSkinRendererData<SkinTextureInfoData>(skin, ViewVariant::View3);
    const auto texture = paint.Texture.IsNone() ? nullptr : co_await LoadAssetTyped<Texture>(paint.Texture);
    // The view may be gone, or given another skin, while the texture loaded.
    if (!self || skin != _skinData.WeaponSkinEntityType()) co_return;

    // Noted only once the texture is there: if loading throws, the old value remains and the next
    // ApplySkin tries again. With a change from A to B during the load of A, the call for A stops
    // above and the call for B paints.
    _weaponSkin = skin;
    for (const Handle<MeshRenderer>& renderer : _bodyRenderers) {
        Material& material = renderer->OwnMaterial();
        material.SetTexture(_skinTextureProperty, texture);
        material.SetInt(_skinEnableProperty, skin.Element() != 0);  // without a texture it shows nothing
    }
}

void ShootEntityViewBase::ShootHappened(Entity projectile, ProjectileSpawnEvent& spawn) {
    const bool isScoped = _scope && _scope->IsScopeEnabled();
    if (!spawn.IsFinalShot && _muzzleFlashGfx && !isScoped) {
        _muzzleFlashGfx->Owner().SetActive(true);
        _muzzleFlashGfx->Play();
    }
    AudioItem shot = DrawSound(_weaponSounds.ShootSfx);
    // The suppressed sound replaces the first draw even if its list is empty, so such a weapon is
    // then silent.
    if (IsWithSuppressor()) shot = DrawSound(_weaponSounds.ShootSuppressorSfx);
    PlayOnce(shot, _shootSfxSource);

    // Set before the ejection, which clears it. An automatic weapon thus has no shell left after
    // this call, while a bolt action keeps it until Chamber.
    _haveShell = true;
    if (!EntityType().RequiredInfo<ShootTypeInfo>().IsBolt()) PlayShellEjectGfx();
    core::Game::Timeline().AddAction({this, &ShootEntityViewBase::PlayBulletCasingSfx},
                                     _weaponSounds.BulletCasingSfxDelay);
    LaunchProjectileView(projectile, spawn);
}

// Needs a current battle world. A shot that is filtered out keeps its ray unchanged and gets no
// component; the final shot passes both filters, the player's setting and the tracer pattern.
void ShootEntityViewBase::LaunchProjectileView(Entity projectile, ProjectileSpawnEvent& spawn) const {
    const GameWorldView& world = *GameWorldView::Current();
    const bool isUnwanted = core::Game::Settings()->OnlySelfTracers && spawn.Source != world.LocalPlayerId();
    if (!spawn.IsFinalShot && (isUnwanted || !NeedSpawnView(spawn.ShootNumber))) return;

    // The exchange puts the muzzle into the ray and hands back the old origin, so the view learns
    // both where the shot was aimed from and where it should seem to start.
    const Vec3 eye = std::exchange(spawn.SourceRay.Origin, ShootPoint());
    IProjectileView& view = spawn.IsFinalShot ? world.GetView<FinalShotBulletView>(_finalShotProjectile)
                                              : TakeProjectileView(world.Assets());
    view.Init(spawn.SourceRay, eye, spawn.LerpDist);
    AddComponent(projectile, ProjectileViewComponent{.DieTimeout = view.DieTimeout(), .ProjectileView = view.PoolId()});
}

void ShootEntityViewBase::AimHappened(bool value) {
    PlayHandling(value ? _weaponSounds.AimInSfx : _weaponSounds.AimOutSfx);
}

// Shared by cocking and by locking the bolt. Without a shot since the last ejection, as after a
// magazine change on an automatic weapon, only the sound is played.
void ShootEntityViewBase::Chamber(const AudioItem& sound) {
    if (_haveShell)
        core::Game::Timeline().AddUnscaledAction({this, &ShootEntityViewBase::PlayShellEjectGfx}, kShellEjectDelay);
    PlayHandling(sound);
}

void ShootEntityViewBase::PlayBulletCasingSfx() {
    PlayOnce(DrawSound(_weaponSounds.BulletCasingSfx), _bulletCausingSfxSource);
}

void ShootEntityViewBase::PlayShellEjectGfx() {
    // Cleared even when the effect is then skipped, so a shell hidden by the scope does not fly
    // out at a later bolt movement.
    _haveShell = false;
    // Through the scope the rifle is not seen, and a shell would fly out of nothing.
    if (!_shellEjectGfx || (_scope && _scope->IsScopeEnabled())) return;
    _shellEjectGfx->Owner().SetActive(true);
    _shellEjectGfx->Play();
}

void ShootEntityViewBase::OnPutToPool() {
    // The scope has a pool of its own. It is forgotten and detached first, so that the weapon
    // comes out of its pool without one and the scope does not stay under a stored weapon.
    ScopeView* scope = std::exchange(_scope, nullptr);
    if (!scope) return;
    scope->Owner().SetParent(nullptr);
    GameWorldView::Current()->Assets().PutItemView(*scope);
}

void ShootEntityView::Describe(TypeBuilder<ShootEntityView>& type) {
    type.Base<ShootEntityViewBase>()
        .Field("_bulletTraces", &ShootEntityView::_bulletTraces)
        .Field("_animReloadTime", &ShootEntityView::_animReloadTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_animBoltTime", &ShootEntityView::_animBoltTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_weaponType", &ShootEntityView::_weaponType);
}

// The bullet has no hold point for the rig, so that handle is null and callers must expect it. Any
// value other than Bullet and Bolt gives the magazine.
ShootEntityView::Joint ShootEntityView::GetJointByType(EJointType jointType) const {
    switch (jointType) {
        case EJointType::Bullet: return {BulletJoint(), nullptr};
        case EJointType::Bolt: return {BoltJoinTransform(), _boltRigHP};
        default: return {MagazineJoinTransform(), _magazineRigHP};
    }
}

// With traces {1, 4}, shot 4 gets a tracer and shot 5 none; an empty list gives none at all. The
// bytes are compared as integers, so shot 260 does not wrap round to 4.
bool ShootEntityView::NeedSpawnView(int shootNumber) const {
    return std::ranges::find(_bulletTraces, shootNumber) != _bulletTraces.end();
}

IProjectileView& ShootEntityView::TakeProjectileView(pools::Assets& pools) const {
    return pools.GetView<BulletView>(_projectile);
}

void GrenadeEntityView::Describe(TypeBuilder<GrenadeEntityView>& type) {
    type.Base<ShootEntityViewBase>();
}

// The same _projectile field as for the rifle, but pooled as an Explosible, so the template must
// carry that view.
IProjectileView& GrenadeEntityView::TakeProjectileView(pools::Assets& pools) const {
    return pools.GetView<Explosible>(_projectile);
}

}  // namespace scene
