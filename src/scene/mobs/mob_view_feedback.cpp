// A character's view: what is seen and heard when it shoots, is hit, kills and speaks.

#include "battle/buffs/active_perks_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/animation/constraints.h"
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"
#include "gamedata/weapons/weapon_info.h"
#include "modes/session/game_mode_data.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_animation.h"
#include "scene/mobs/mob_view.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/weapons/weapon_view.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

// Answers what happens to a character with clips, sounds and recoil. A shot also reaches the aim:
// ShootHappened sets the offsets that SwayCrosshair lets die away and the recoil that LateUpdate
// recovers. Calls to the weapon go through WeaponOf, whose null means that nothing in the hand can
// take them. PlayMovementShouts and PlayPerkSounds keep the last state they saw and act only on a
// change, so they may be called again and again.
constexpr float kLargestDeviation = 1500;  // millimetres at ten metres
constexpr float kHitShoutDelay = 0.3f;
constexpr float kFirstStepDelay = 0.1f;
constexpr float kStepInterval = 0.35f;

// The names must match the keys of the clips' events to the letter; a key that is not listed does
// nothing.
constexpr std::pair<std::string_view, void (IsShootActionReceiver::*)()> kWeaponEvents[] = {
    {"OnMagazineOutEvent", &IsShootActionReceiver::MagazineOut},
    {"OnMagazineInEvent", &IsShootActionReceiver::MagazineIn},
    {"OnCockEvent", &IsShootActionReceiver::CockEvent},
    {"OnBoltUnlockEvent", &IsShootActionReceiver::BoltUnlock},
    {"OnBoltLockEvent", &IsShootActionReceiver::BoltLock},
    {"OnLoadBulletEvent", &IsShootActionReceiver::LoadBullet},
    {"OnWeaponEquipEvent", &IsShootActionReceiver::WeaponEquip},
};

IsShootActionReceiver* WeaponOf(const MobView& view) {
    return dynamic_cast<IsShootActionReceiver*>(view.ItemView());
}

const MobData* MobOfPlayer(Entity player) {
    return TryGetComponent<MobData>(EntitiesWorld::GetMobFromPlayer(player));
}

// The tween writes through a reference, so the weight has to live as long as the tween; callers
// pass the object that holds the weight as the owner. Unscaled, the fade keeps its length in slow
// motion.
Tween FadeWeight(const Trackable& owner, float& weight, float to, float seconds) {
    return Tween::To(&owner, weight, to, seconds, [&weight](float value) { weight = value; }).SetUnscaled();
}

}  // namespace

void MobView::ShootHappened(engine::Entity projectile, ProjectileSpawnEvent& spawn) {
    // Written back into the event, so the weapon below gets the limited value too. The limit is
    // 1.5 metres at ten metres; a deviation of 3000 keeps its direction and becomes 1500.
    spawn.Deviation = ClampLength(spawn.Deviation, kLargestDeviation);
    // Set, not added, so quick shots do not pile up. The line below does the same: with a lag of
    // 0.6, a deviation of (100, 50) leaves (60, 30).
    _crosshairOffset = _crosshairRecoil;
    _spriteAndRecoilOffset = spawn.Deviation * _crosshairLag;
    if (IsShootActionReceiver* weapon = WeaponOf(*this)) weapon->ShootHappened(projectile, spawn);

    const auto& controllers = GameWorldView::Current()->PlayerControllers();
    const auto shooter = std::ranges::find(controllers, _entity, &PlayerController::Pawn);
    if (shooter != controllers.end()) (*shooter)->ShootHappend();

    Animator().SetTrigger(_animFireProp);
    // Needs a view that still has its mob, since OnDeath empties _entity, and an item in hand that
    // can shoot.
    const auto& mob = GetComponent<MobData>(_entity);
    _recoil.Kick(mob.GetItemInHand.Type().RequiredInfo<ShootTypeInfo>(), mob.Stats.RecoilMult());
    Shooted();
}

void MobView::BulletWhistle(IProjectileView& bulletView) {
    const IProjectileView* bullet = &bulletView;
    if (std::ranges::find(_bulletWhistlePool, bullet) != _bulletWhistlePool.end()) return;
    _bulletWhistlePool.push_back(bullet);
    // Forgotten once the bullet's time is up, as a later bullet may have the same address and
    // should whistle again. The pointer is only compared here, so the bullet itself may be gone by
    // then.
    core::Game::Timeline().AddAction({this, [this, bullet] { std::erase(_bulletWhistlePool, bullet); }},
                                     bullet->DieTimeout());

    if (_bulletWhistleAudioSource) _bulletWhistleAudioSource->Owner().SetPosition(bullet->Position());
    PlayOnce(_mobViewSounds->BulletWhistle, _bulletWhistleAudioSource);
}

void MobView::HitHappened() {
    OnHitHappened();
    PlayAtHead(_mobViewSounds->BulletFlesh);
    if (!_isHands) Animator().SetTrigger(_animHittedProp);
    // The delay lets the sound of the impact come first.
    GameWorldView::Current()->AddTimelineAction({this, &MobView::MobHitShout}, kHitShoutDelay);
}

void MobView::MobHitShout() {
    const MobData* mob = MobOfPlayer(_myPlayer);
    // The hit may have killed the mob in the meantime, and a dead one has its own shout from
    // MobDieShout.
    if (mob && !mob->IsDead()) PlayAtHead(_mobViewSounds->BulletHitShout);
}

void MobView::AimHappened(bool value) {
    if (IsShootActionReceiver* weapon = WeaponOf(*this)) weapon->AimHappened(value);
}

void MobView::OnKill(const MobDeathEvent& deathEvent) {
    if (!IsLocalPlayersOwn()) return;
    PlayAtHead(_mobViewSounds->KillSomeone);
    PlayAtHead(deathEvent.HitPart == EBodyPart::Head ? _mobViewSounds->HeadshotKillSomeoneShout
                                                     : _mobViewSounds->KillSomeoneShout);
}

void MobView::AnimExecuteEvent(const std::string& key) {
    IsShootActionReceiver* weapon = WeaponOf(*this);
    for (const auto& [name, action] : kWeaponEvents) {
        if (weapon && name == key) (weapon->*action)();
    }
}

void MobView::WeaponRecoilRig(float time, float amount) {
    Rig& rig = Owner().Require<RigBuilder>().Layer(mob_animation::kRecoilRig);
    FadeWeight(rig, rig.Weight, amount, time).SetEase(EEase::OutCirc);
    rig.IsLayerActive = true;
}

void MobView::TriggerFingerRig(float time) {
    Rig& rig = Owner().Require<RigBuilder>().Layer(mob_animation::kTriggerFingerRig);
    // Depends on the order of the rig's children: the second must carry the finger's constraint.
    // Here that constraint is faded, not the whole rig as in WeaponRecoilRig.
    auto& finger = rig.Owner().Child(1).Require<Constraint>();
    FadeWeight(finger, finger.Weight, 1, time).SetEase(EEase::InQuad);
    rig.IsLayerActive = true;
}

void MobView::PlayAtHead(const AudioItem& sound) {
    if (_mobShoutAudioSource) _mobShoutAudioSource->Owner().SetPosition(_head->Position());
    PlayOnce(sound, _mobShoutAudioSource);
}

void MobView::PlayAtHead(const SoundsList& sounds) {
    if (const auto sound = sounds.TryGetSound()) PlayAtHead(*sound);
}

// Unlike what is played, what is said rings on when this view is hidden.
void MobView::SayAtHead(AudioItem sound) {
    if (!sound.HasValue() || !_mobShoutAudioSource) return;
    _mobShoutAudioSource->Owner().SetPosition(_head->Position());
    sound.PlaySimple(_mobShoutAudioSource, this);
}

void MobView::PlayFootsteps(Mob::EState state) {
    if (state == Mob::EState::Idle) _footstepLastTimeHappens = 0;
    if (state != Mob::EState::Run) return;
    // Back-dated so that the first step comes soon: a run seen at 10.0 stores 9.75, and the first
    // step sounds just after 10.1, the next after another 0.35 seconds.
    if (_footstepLastTimeHappens == 0) _footstepLastTimeHappens = Time::Now() + kFirstStepDelay - kStepInterval;
    if (Time::Now() <= _footstepLastTimeHappens + kStepInterval) return;
    _footstepLastTimeHappens = Time::Now();
    PlayOnce(DrawSound(_mobViewSounds->FootstepDirts), _footstepsAudioSource);
}

void MobView::PlayMovementShouts() {
    const MobData* mob = MobOfPlayer(_myPlayer);
    if (!mob) return;
    const bool runs = mob->States.MobState() == Mob::EState::Run;
    // Lets only a start or an end of running through. The flag begins as false, so a mob that
    // first appears standing does not shout.
    if (runs == std::exchange(_isMoving, runs)) return;

    const MobData* listener = MobOfPlayer(_localPlayer);
    if (runs && IsLocalPlayersOwn()) PlayAtHead(_mobViewSounds->ChangePositionShout);
    // Heard from opponents only, and only while the local player has a mob whose team can be
    // compared.
    if (!runs && listener && listener->TeamId != mob->TeamId) SayAtHead(DrawSound(_mobViewSounds->ReadyShout));
}

void MobView::PlayPerkSounds() {
    const auto* perks = IsLocalPlayersOwn() ? TryGetComponent<ActivePerksData>(_myPlayer) : nullptr;
    const ActivePerkData* perk = perks ? perks->TryGetActivePerk() : nullptr;
    if (!perk) return;
    const BuffState state = perk->Buff.State;
    if (state == std::exchange(_currentActiveBuffState, state)) return;

    // Holding the breath sounds at both ends, the other perks only when they set in.
    if (perk->Kind == BuffKind::Active_HoldBreath) {
        if (state == BuffState::Active) SayAtHead(_mobViewSounds->HoldBreathEnter);
        if (state == BuffState::Finish) SayAtHead(_mobViewSounds->HoldBreathExit);
    } else if (state == BuffState::Active) {
        const bool concentrates = perk->Kind == BuffKind::Active_Concentration;
        SayAtHead(concentrates ? _mobViewSounds->Concentration : _mobViewSounds->OtherAbility);
    }
}

Task<> MobView::ShoutWhenPlayBegins() {
    const Handle<GameWorldView> world = GameWorldView::Current();
    co_await WaitUntil([world] { return world && world->IsReadyForPlay(); });
    const bool isOn = world->LocalGame().State() == GameMode::EState::GameLoop;
    // Whose view this is gets asked after the wait, as the players may be set only while it lasts.
    if (isOn && IsLocalPlayersOwn()) PlayAtHead(_mobViewSounds->OnStartPlayedShout);
}

}  // namespace scene
