// A character's view: its life, its parts and the item in its hand.

#include "scene/mobs/mob_view.h"

#include "battle/buffs/active_perks_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/animation/constraints.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects/particle_system.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "scene/mob_parts/killer_shot_mark.h"
#include "scene/mob_parts/rig_helpers.h"
#include "scene/mobs/mob_animation.h"
#include "scene/weapons/weapon_view.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace scene {
namespace {

// One shared instance, reached through Service. A view may be destroyed while it is listed, so an
// entry can be null and readers must check it.
struct LiveMobViews {
    LiveMobViews() { _aliveMobViews.reserve(40); }

    std::vector<Handle<MobView>> _aliveMobViews;
    Handle<Object> _lastMobViewListGo;  // new views go before it
};

// Also drops entries whose view is already gone. Calling it twice for one view does no harm, which
// lets both Dispose and OnDestroy call it.
void Forget(const MobView* view) {
    std::erase_if(Service<LiveMobViews>()._aliveMobViews,
                  [&](const Handle<MobView>& live) { return !live || live == view; });
}

// Returns the first view, in order of listing, that shows this mob and fits the condition, or null
// if none does.
template <class Condition>
MobView* FindLiveView(Entity pawn, Condition fits) {
    // For both forms: a dying view's entity is Null, so the first dying view in the list, of whichever mob, would
    // answer for a mob that has gone (the final shot would follow a stranger's body).
    if (pawn.IsNull()) return nullptr;
    for (MobView* view : MobView::AllMobViews()) {
        if (view && view->Entity() == pawn && fits(*view)) return view;
    }
    return nullptr;
}

float ScaleInHand(EntityType item) {
    using enum EntityType::EnityKind;
    if (item.Category() == Block || item.Category() == Misc) return 0.6f;
    return item.Category() == Mob ? 0.5f : 1;
}

void PlaceAtOrigin(Object& object, Object* parent, float scale) {
    // The parent comes first because the scale, position and rotation set after it are relative to
    // it. A null parent takes the object out of the hand.
    object.SetParent(parent);
    object.SetLocalScale(Vec3(scale));
    object.SetLocalPosition({});
    object.SetLocalRotation({});
}

}  // namespace

// A With applies to the Field just before it, so a new field must not come between the two.
void MobView::Describe(TypeBuilder<MobView>& type) {
    type.Base<EntityView>()
        .Field("_head", &MobView::_head)
        .Field("_headBone", &MobView::_headBone)
        .Field("_neckBone", &MobView::_neckBone)
        .Field("_spine2Bone", &MobView::_spine2Bone)
        .Field("_pelvisBone", &MobView::_pelvisBone)
        .Field("_handHolderR", &MobView::_handHolderR)
        .Field("_weaponPivot", &MobView::_weaponPivot)
        .Field("_killerShotMark", &MobView::_killerShotMark)
        .Field("_isHands", &MobView::_isHands)
        .Field("_bodyRenderer", &MobView::_bodyRenderer)
        .Field("_headRenderer", &MobView::_headRenderer)
        .Field("_weaponInertia", &MobView::_weaponInertia)
        .Field("_weaponAimInertia", &MobView::_weaponAimInertia)
        .Field("_mobViewSounds", &MobView::_mobViewSounds)
        .Field("_footstepsAudioSource", &MobView::_footstepsAudioSource)
        .Field("_bulletWhistleAudioSource", &MobView::_bulletWhistleAudioSource)
        .Field("_mobShoutAudioSource", &MobView::_mobShoutAudioSource)
        .Field("_crosshairRecoil", &MobView::_crosshairRecoil)
        .Field("_crosshairBackTime", &MobView::_crosshairBackTime)
        .Field("_crosshairVerticalBackTime", &MobView::_crosshairVerticalBackTime)
        .Field("_crosshairSmoothTime", &MobView::_crosshairSmoothTime)
        .Field("_crosshairLag", &MobView::_crosshairLag)
        .Field("_deathAnimSpeed", &MobView::_deathAnimSpeed)
        .Field("_fallBackChance", &MobView::_fallBackChance)
        .With(RangeAttribute(0, 1))
        .Field("_fallBackOnBalkonChance", &MobView::_fallBackOnBalkonChance)
        .With(RangeAttribute(0, 1))
        .Field("_ragdollEnableTime", &MobView::_ragdollEnableTime)
        .With(MinAttribute(0))
        .Field("_ragdollHeadImpulse", &MobView::_ragdollHeadImpulse)
        .With(MinAttribute(0))
        .Field("_ragdollChestImpulse", &MobView::_ragdollChestImpulse)
        .With(MinAttribute(0))
        .Field("_ragdollPelvisImpulse", &MobView::_ragdollPelvisImpulse)
        .With(MinAttribute(0))
        .Field("_ragdollBalkonEnableTime", &MobView::_ragdollBalkonEnableTime)
        .With(MinAttribute(0))
        .Field("_ragdollFallForwardForce", &MobView::_ragdollFallForwardForce)
        .With(MinAttribute(0))
        .Field("_ragdollUpForceAmount", &MobView::_ragdollUpForceAmount)
        .With(MinAttribute(0))
        .Field("_ragdollFallForwardTime", &MobView::_ragdollFallForwardTime)
        .With(MinAttribute(0))
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_ragdollBalkonFallForwardForce", &MobView::_ragdollBalkonFallForwardForce)
        .With(MinAttribute(0))
        .Field("_ragdollBalkonUpForceAmount", &MobView::_ragdollBalkonUpForceAmount)
        .With(MinAttribute(0))
        .Field("_ragdollBalkonFallForwardTime", &MobView::_ragdollBalkonFallForwardTime)
        .With(MinAttribute(0))
        .Callable("AnimExecuteEvent", &MobView::AnimExecuteEvent);
}

// Hands out the list itself, not a copy. SetEntity and Forget change it, so do not bind or dispose
// of views while looping over it.
const std::vector<Handle<MobView>>& MobView::AllMobViews() {
    return Service<LiveMobViews>()._aliveMobViews;
}

MobView* MobView::FindMobView(engine::Entity pawn, ESearchType searchType) {
    return FindLiveView(pawn, [&](const MobView& view) {
        // The view's own active flag is turned into Enabled or Disabled and compared with what was
        // asked; parents that are switched off do not count.
        return searchType == ESearchType::Any ||
               searchType == (view.Owner().ActiveSelf() ? ESearchType::Enabled : ESearchType::Disabled);
    });
}

MobView* MobView::FindMobView(engine::Entity pawn, ViewVariant variant) {
    return FindLiveView(pawn, [&](const MobView& view) { return view.Variant == variant; });
}

void MobView::SetSiblingForNewMobView(MobView& view) {
    Handle<Object>& marker = Service<LiveMobViews>()._lastMobViewListGo;
    // Built on the first call, and again if the marker has since been destroyed. The order of
    // creation is the order of the rows, so the marker must come between the two captions.
    if (!marker) {
        Object::Create("");
        Object::Create("--- === [MOBS VIEWS] === ---");
        Object::Create("");
        marker = Object::Create("");
        Object::Create("--- ^^^ [MOBS VIEWS] ^^^ ---");
        Object::Create("");
    }
    // The view takes the marker's place and pushes it down one, so views stay in order of arrival:
    // with the marker at 10, a new view from below it gets 10, the marker moves to 11, and the
    // next view gets 11.
    view.Owner().SetSiblingIndex(marker->SiblingIndex());
}

// Ties the view to its mob and lists it. A Null entity only clears the tie: the view stays listed
// until Forget, and _myPlayer keeps its value. There is no check for an earlier entry, so a second
// call with a real entity lists the view twice; Forget removes both.
void MobView::SetEntity(engine::Entity entity) {
    _entity = entity;
    if (const auto* mob = TryGetComponent<MobData>(entity)) Owner().SetPosition(mob->Position);
    if (entity.IsNull()) return;
    Service<LiveMobViews>()._aliveMobViews.emplace_back(this);
    _myPlayer = EntitiesWorld::GetPlayerFromId(EntitiesWorld::GetIdFromMob(entity));
}

Bounds MobView::Bounds() const {
    engine::Bounds bounds = _bodyRenderer->WorldBounds();
    if (_headRenderer) bounds.Encapsulate(_headRenderer->WorldBounds());
    return bounds;
}

// The offset runs along the mob's own up direction, not the world's. The entity must still have
// its MobData.
Vec3 MobView::GetHeadPosition(float verticalOffset) const {
    const auto& mob = GetComponent<MobData>(_entity);
    return mob.GetHeadPosition() + mob.Up() * verticalOffset;
}

void MobView::JumpToPosition() {
    if (const auto* mob = TryGetComponent<MobData>(_entity))
        Owner().SetPositionAndRotation(mob->Position, mob->Rotation());
}

void MobView::SetScale(float scale) {
    Owner().SetLocalScale(Vec3(scale));
    for (Object* child : Owner().Children()) child->SetLocalScale(Vec3(scale));
}

Renderer* MobView::HeadRenderer() const {
    return _headRenderer;
}

// Looks the animator up itself when asked before Awake has stored it. The result is dereferenced,
// so the character must have one.
Animator& MobView::Animator() const {
    if (!_animator) _animator = Owner().GetInChildren<engine::Animator>(true);
    return *_animator;
}

bool MobView::IsAimAnimationPlaying() const {
    return Animator().CurrentState().IsTag(mob_animation::kAimStateTag);
}

void MobView::ResetAnimations() {
    PushActivity(0, 0);
}

void MobView::AddParticle(ParticleSystem& particleSystem) {
    _controlledParticles.emplace_back(particleSystem);
}

// Null for an empty hand as well as for an item of another kind, so callers test it before they
// use anything of a gun.
ShootEntityView* MobView::Gun() const {
    return dynamic_cast<ShootEntityView*>(_itemView.Get());
}

// Falls back to the holder itself, so callers get an object even when the hand is empty.
Object& MobView::Weapon() const {
    return _handHolderR->ChildCount() > 0 ? _handHolderR->Child(0) : *_handHolderR;
}

// Places the item at scale 1 for now; SetUpItemView later sets the scale for its category.
// _itemView has to be stored before Gun is asked, as Gun reads it.
void MobView::PutItemInHandRoot(EntityView* itemView) {
    if (!itemView) return;
    PlaceAtOrigin(itemView->Owner(), _handHolderR, 1);
    itemView->Owner().SetActive(true);
    _itemView = itemView;
    if (Gun()) itemView->Owner().SetName("weapon");
}

void MobView::Init(bool isLocalPlayer) {
    const auto& mob = GetComponent<MobData>(_entity);
    _itemInHand = mob.GetItemInHand;
    if (_itemView) SetUpItemView(mob);

    const auto* owner = TryGetComponent<PlayerData>(_myPlayer);
    // With TotalDeaths at 0 this is the player's first life, which is no respawn and gets no
    // shout.
    if (isLocalPlayer && owner && owner->TotalDeaths != 0) PlayAtHead(_mobViewSounds->OnRespawnShout);
}

// Order matters here. The item is placed in the hand before its mover runs, since the mover
// searches upwards from there. Controller and parts are settled before Rebind, so that the
// animator binds to the hierarchy as it will be used, and the weapon type is written after it,
// since a rebind starts the animator afresh. Hands and body take different controllers, and only
// the body gets the weapon type.
void MobView::SetUpItemView(const MobData& mob) {
    Object& item = _itemView->Owner();
    _itemAnimator = item.GetInChildren<engine::Animator>();
    PlaceAtOrigin(item, _handHolderR, ScaleInHand(_itemInHand.Type()));
    if (ShootEntityView* gun = Gun()) {
        Animator().SetController(_isHands ? gun->HandsController() : gun->BodyController());
        gun->Init(_isHands);
    }
    if (auto* mover = item.Get<HandViewMover>()) mover->Move();

    Animator().Rebind();
    _forceInvalidateStates = true;
    if (!_isHands && Gun()) Animator().SetInteger(_animWeaponType, static_cast<int>(Gun()->WeaponType()));
    if (!_itemAnimator) return;
    // The new item's animator has not been told of the mob yet, so it gets the current states at
    // once.
    _itemAnimator->SetInteger(_animMoveStateProp, static_cast<int>(mob.States.MobState()));
    _itemAnimator->SetInteger(_animTorsoStateProp, static_cast<int>(mob.States.UseState()));
}

// Swaps the item view for one that matches the mob's data. The hand is empty while the new view is
// awaited, and stays so for an item of type None. If the pool yields no view, PutItemInHandRoot
// ignores the null and Init skips the set-up.
Task<> MobView::ReplaceItemInHand() {
    pools::Assets& pools = GameWorldView::Current()->Assets();
    _itemInHand = GetComponent<MobData>(_entity).GetItemInHand;
    _itemAnimator = nullptr;
    if (EntityView* old = std::exchange(_itemView, nullptr)) {
        // Switched off first, so that HandViewMover::OnDisable pulls lent parts back from the
        // character before the item is moved away and handed to the pool.
        old->Owner().SetActive(false);
        PlaceAtOrigin(old->Owner(), nullptr, 1);
        Debug::Log("[MobView] - UpdateItemInHandView: old item {0}", old->EntityType());
        pools.PutItemView(*old);
    }
    Debug::Log("[MobView] - UpdateItemInHandView: new item {0}", _itemInHand.Type());
    if (_itemInHand.Type().IsNone()) co_return;

    PutItemInHandRoot(co_await pools.GetWeaponView(WeaponItem(_itemInHand)));
    Init(IsLocalPlayersOwn());
}

void MobView::OnEnable() {
    _forceInvalidateStates = true;
    _weaponRotation.reset();
    // A perk that began while this view was hidden has been heard already.
    const auto* perks = IsLocalPlayersOwn() ? TryGetComponent<ActivePerksData>(_myPlayer) : nullptr;
    if (const ActivePerkData* perk = perks ? perks->TryGetActivePerk() : nullptr)
        _currentActiveBuffState = perk->Buff.State;
}

void MobView::Awake() {
    _animator = Owner().GetInChildren<engine::Animator>(true);
    _bulletWhistlePool.reserve(5);
}

// Does nothing for a view whose entity has no mob data. Hands are put in place too, but only a
// body goes through Spawn.
void MobView::Start() {
    if (!HasComponent<MobData>(_entity)) return;
    JumpToPosition();
    if (!_isHands) Spawn(ShoutWhenPlayBegins());
}

void MobView::Update() {
    const GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    // The world may not have its local player yet, so this asks each frame until it does and then
    // keeps the answer.
    if (_localPlayer.IsNull() && !_entity.IsNull() && !world->LocalPlayer().IsNull()) {
        _localPlayer = world->LocalPlayer();
        _forceInvalidateStates = true;
    }
    // A dying view keeps no killer-shot mark, which would offer a shot at a body, and says nothing: its player may
    // already have a new view, which speaks for him.
    if (_killerShotMark) {
        const auto* viewer = TryGetComponent<MobData>(EntitiesWorld::GetMobFromPlayer(_localPlayer));
        // Called each frame, but cheap: SetState returns at once while the answer stays the same.
        // On a team mate the mark destroys itself, and the handle tested above then turns null.
        _killerShotMark->SetState(!_isDying && viewer && viewer->Stats.ActivePerk() == BuffKind::Active_DeadlyShot);
    }
    if (_isDying) {
        // How far the death clip has got, 0 at its start and 1 at its end, picks its speed from
        // the curve, so the fall can slow down or hurry along the way.
        const float progress = Animator().CurrentState(mob_animation::kDeathLayer).NormalizedTime;
        return Animator().SetFloat(_animDeathMultiplier, _deathAnimSpeed.Evaluate(progress));
    }
    PlayMovementShouts();
    PlayPerkSounds();
}

void MobView::Dispose() {
    // A second call returns here. The view leaves the list at once rather than in OnDestroy, so no
    // search finds it while its destruction is pending.
    if (Owner().IsDestroyPending()) return;
    try {
        Forget(this);
        Owner().Destroy();
        _controlledParticles.clear();
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): whoever disposes it goes on
    }
}

void MobView::OnPutToPool() {
    throw std::logic_error("Do not pool it, should be created every time to ragdoll work");
}

void MobView::OnDestroy() {
    // Covers views destroyed without Dispose; after Dispose it finds nothing of this view to
    // remove.
    Forget(this);
    if (const auto* rigs = Owner().Get<RigBuilder>()) {
        for (const Handle<Rig>& layer : rigs->Layers) {
            if (!layer) continue;
            // Switched off before its constraints are undone, so that the layer does not apply
            // them again.
            layer->IsLayerActive = false;
            for (Constraint* constraint : layer->Owner().GetAllInChildren<Constraint>()) constraint->Undo();
        }
    }
}

void MobViewLink::Describe(TypeBuilder<MobViewLink>& type) {
    type.Base<MobPart>().Field("_view", &MobViewLink::_view);
}

}  // namespace scene
