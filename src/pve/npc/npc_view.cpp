/*
 * Shows an NPC of the client's world as an animated figure, with its gun and the props it carries.
 * Init binds a view to an entity; from then on LateUpdate copies the entity's state and place to
 * the figure, while Attack, Hitted and Death play single events over that. Data keeps a copy of
 * the entity's record, which lets the body be found and asked about after the entity has gone.
 * Death also tells the props, which may then come loose and fall.
 */
#include "pve/npc/npc_view.h"

#include "battle/shooting/hit_events.h"
#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/audio/audio_source.h"
#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/object.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace pve {
namespace {

constexpr AnimatorId kState = "State", kInjured = "Injured", kAttack = "Attack", kDeathType = "DeathType";
constexpr AnimatorId kHit = "Hit", kHitPart = "HitPart", kHitDirection = "HitDirection";

NpcView* FirstView(const std::vector<NpcView*>& views, const auto& matches) {
    const auto found = std::ranges::find_if(views, matches);
    return found != views.end() ? *found : nullptr;
}

}  // namespace

// An exception that left a destructor would end the program, and this one may run while Cancelled
// is already unwinding the routine, so the clean-up goes through Guarded.
Finally::~Finally() {
    Guarded("Clean-up", _cleanUp);
}

void NpcWeaponView::Describe(TypeBuilder<NpcWeaponView>& type) {
    type.Field("_shootPoint", &NpcWeaponView::_shootPoint)
        .Field("_muzzleFlashFX", &NpcWeaponView::_muzzleFlashFX)
        .Field("_shellEjectFX", &NpcWeaponView::_shellEjectFX)
        .Field("_weaponAudioSource", &NpcWeaponView::_weaponAudioSource)
        .Field("_weaponSounds", &NpcWeaponView::_weaponSounds);
}

Vec3 NpcWeaponView::ShootPoint() const {
    return _shootPoint->Position();
}

Vec3 NpcWeaponView::ShootDirection() const {
    return _shootPoint->Forward();
}

void NpcWeaponView::Shoot() {
    if (_muzzleFlashFX) _muzzleFlashFX->Play();
    if (_shellEjectFX) _shellEjectFX->Play();
    PlayOnce(DrawSound(_weaponSounds.ShootSfx), _weaponAudioSource);
}

void NpcItem::Describe(TypeBuilder<NpcItem>& type) {
    type.Field("IsDroppedOnDeath", &NpcItem::IsDroppedOnDeath)
        .Field("DropDelay", &NpcItem::DropDelay)
        .With(UnitsAttribute(UnitKind::sec));
}

void NpcItem::OnOwnerDead() {
    if (IsDroppedOnDeath) Drop();
}

// The state changes before the fall begins, so a second call during the drop delay does nothing.
void NpcItem::Drop() {
    if (std::exchange(_state, EState::Dropped) != EState::Dropped) Spawn(Fall());
}

// With DropDelay at zero there is no wait at all. The constraints go off before the item is
// detached, or they would still tie it to the body, and the rigidbody is freed last, when the
// colliders are already on to catch it.
Task<> NpcItem::Fall() {
    if (DropDelay != Vec2()) co_await Delay(Random::Range(DropDelay.x, DropDelay.y));
    for (Constraint* constraint : Owner().GetAllInChildren<Constraint>()) constraint->SetEnabled(false);
    Owner().SetParent(nullptr, true);
    // Carried, its collider is off, so that it stops no shot; falling with it off, it would sink through the floor.
    for (Collider* collider : Owner().GetAll<Collider>()) collider->SetEnabled(true);
    Owner().Require<Rigidbody>().SetIsKinematic(false);
}

void NpcView::Describe(TypeBuilder<NpcView>& type) {
    type.Base<EntityView>()
        .Field("DeathAnimationsCount", &NpcView::DeathAnimationsCount)
        .With(HeaderAttribute("Npc settings"), MinAttribute(1))
        .Field("KeepDeadBodyTime", &NpcView::KeepDeadBodyTime)
        .With(UnitsAttribute(UnitKind::sec), MinAttribute(0));
}

// A view not yet bound has the null entity and no id: asking for either finds none, not the first unbound view.
NpcView* NpcView::FindView(engine::Entity entity) {
    return entity.IsNull()
               ? nullptr
               : FirstView(_allTargetViews::All(), [&](const NpcView* view) { return view->_entity == entity; });
}

// Compares through Data(), which answers from the cached record once the entity is gone; that is
// how a dead NPC is still found until its body is destroyed.
NpcView* NpcView::FindView(MobId id) {
    return id.IsNull() ? nullptr
                       : FirstView(_allTargetViews::All(), [&](NpcView* view) { return view->Data().Id == id; });
}

void NpcView::Awake() {
    _allTargetViews::Add(this);
    _animator = Owner().GetInChildren<Animator>();
    _weapon = Owner().GetInChildren<NpcWeaponView>();
}

void NpcView::OnDestroy() {
    _allTargetViews::Remove(this);
}

// The entity must already have a TransformData. Reading Data() here fills the cache at once, so
// the id is known even if the entity goes before the next read. The figure is put in place
// directly, since smoothing would make it glide in from where it was created.
void NpcView::Init(engine::Entity targetEntity, SafeEntityManager clientEntityManager) {
    _manager = std::move(clientEntityManager);
    _entity = targetEntity;
    Data();
    const auto& place = _manager.GetComponentData<TransformData>(_entity);
    Owner().SetPositionAndRotation(place.Position, place.Rotation());
}

// Each call refreshes the cache while the entity has its record. The reference is to that cache,
// so a later call changes what an earlier caller holds.
const NpcData& NpcView::Data() {
    if (const auto* data = _manager.TryGetComponent<NpcData>(_entity)) _dataCache = *data;
    return _dataCache;
}

void NpcView::LateUpdate() {
    constexpr float kGlideSeconds = 0.1f, kTurnShare = 0.5f;
    const auto* place = _manager.TryGetComponent<TransformData>(_entity);
    if (!place) return;
    const NpcData& data = Data();
    _animator->SetInteger(kState, static_cast<int>(data.State()));
    // Only ever raised: healing back to full health does not lower it.
    if (data.Health < data.HealthMax) _animator->SetBool(kInjured, true);
    if (place->RootMotionUsed) return;
    // The turn covers half of what is left each frame, so a figure 40 degrees off is 20 off after
    // one frame and 10 after two. The position's velocity is kept between frames for SmoothDamp.
    Owner().SetPositionAndRotation(
        SmoothDamp(Owner().Position(), place->Position, _positionVelocity, kGlideSeconds, Time::Delta()),
        Slerp(Owner().Rotation(), place->Rotation(), kTurnShare));
}

// The name is taken by value because the routine outlives the call. The clean-up holds its own
// handle to the animator instead of the view, and tests it, as the figure may be gone by then. The
// flag also falls on cancellation.
Task<> NpcView::PlayAnimation(std::string name, float seconds, CancellationToken token) {
    PlayAnimation(name, true);
    const Finally lower([animator = _animator, name] {
        if (animator) animator->SetBool(name, false);
    });
    co_await Delay(seconds, token);
}

void NpcView::PlayAnimation(std::string_view name, bool value) {
    _animator->SetBool(name, value);
}

void NpcView::Attack(engine::Entity /*projectileEntity*/, const ProjectileSpawnEvent& /*projectileSpawn*/) {
    _animator->SetTrigger(kAttack);
    if (_weapon) _weapon->Shoot();
}

void NpcView::Hitted(const HitComponent& hit) {
    if (Data().State() == NpcData::EState::Dead) return;
    _animator->SetTrigger(kHit);
    _animator->SetInteger(kHitPart, static_cast<int>(hit.BodyParts));
    _animator->SetInteger(kHitDirection, GetHitDirection(Normalized(hit.Dir)));
}

// The direction is the bullet's travel, so a positive `across` means it flew towards the figure's
// right and came from the left. With `across` 0.8 and `along` -0.6 the answer is 2. A tie counts
// as front or back, and a vertical or zero direction as front.
int NpcView::GetHitDirection(Vec3 direction) const {
    if (Flat(direction) == Vec3()) return 0;
    const float across = Dot(direction, Owner().Right()), along = Dot(direction, Owner().Forward());
    if (std::abs(across) > std::abs(along)) return across > 0 ? 2 : 3;
    return along > 0 ? 1 : 0;
}

// The entity goes in this frame, before the view would next read it: unmarked, its last record would never read dead,
// to the animator nor to the brains that watch this NPC.
void NpcView::Death() {
    for (NpcItem* item : Owner().GetAllInChildren<NpcItem>()) item->OnOwnerDead();
    if (auto* data = _manager.TryGetComponent<NpcData>(_entity)) data->SetState(NpcData::EState::Dead);
    // Takes the mark into the cache while the record can still be read.
    Data();
    _animator->SetInteger(kDeathType, Random::Range(0, DeathAnimationsCount));
    // Set here as well, because LateUpdate returns early once the entity is gone and would not
    // pass the state on.
    _animator->SetInteger(kState, static_cast<int>(NpcData::EState::Dead));
    Owner().DestroyAfter(static_cast<float>(KeepDeadBodyTime));
}

// The speed holds until the next call, as nothing else in the view sets it.
void NpcView::SetAnimationSpeed(float speed) {
    if (_animator) _animator->Speed = speed;
}

void NpcView::SetNormalAnimationUpdate() {
    if (_animator) _animator->UpdateMode = EAnimatorUpdateMode::Normal;
}

}  // namespace pve
