/*
 * Turns the state of the local character and the events of the battle into trigger firings. Some
 * triggers poll in Update and compare with a remembered value, so that they fire on a change;
 * others connect to signals of the game world, a view or the HUD and fire from the handler.
 * StateOn is the lasting half of a trigger and Fire the momentary one, and several use both. The
 * advice triggers go through Pace, which asks the virtual CheckFire and spaces the firings. The
 * character can be missing in a frame, so the polling code checks for it before reading.
 */
#include "pve/triggers/battle_triggers.h"

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "hud/screen/hud.h"
#include "hud/widgets/aim_helper.h"
#include "pve/tutorial/local_character.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"

namespace pve {
namespace {

// A maximum of zero gives 0 instead of a division by zero, so such a character counts as being at
// its lowest. The cast comes before the division: 45 of 100 gives 0.45, where integers would give
// 0.
float HealthShare(const MobData& mob) {
    return mob.Stats.MaxHealth() == 0 ? 0 : static_cast<float>(mob.Health()) / mob.Stats.MaxHealth();
}

}  // namespace

void BattleMyMobStateTrigger::Describe(TypeBuilder<BattleMyMobStateTrigger>& type) {
    type.Base<MatchTriggerBase>()
        .Field("State", &BattleMyMobStateTrigger::State)
        .Field("Reverse", &BattleMyMobStateTrigger::Reverse);
}

void BattleMyMobStateTrigger::Update() {
    const MobData* mob = LocalCharacter::Data();
    if (!mob) {
        StateOn = false;
        return;
    }
    bool condition = false;
    switch (State) {
        case BattleStates::Aim: condition = mob->States.IsAim(); break;
        case BattleStates::Cover: condition = mob->States.IsInCover(); break;
        case BattleStates::Run: condition = mob->States.MobState() == Mob::EState::Run; break;
    }
    // Reverse flips the test: with Cover and Reverse, the state holds while the character is out
    // of cover. _lastState keeps Fire to the first frame of such a stretch.
    if (condition != Reverse) {
        StateOn = CheckFire();
        if (!_lastState) Fire();
        _lastState = true;
    } else {
        StateOn = false;
        _lastState = false;
    }
}

void BattleStateTrigger::Describe(TypeBuilder<BattleStateTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("State", &BattleStateTrigger::State);
}

void BattleStateTrigger::Update() {
    const MobData* mob = LocalCharacter::Data();
    if (!mob) return;
    bool condition = false;
    switch (State) {
        case BattleStates::Aim: condition = mob->States.IsAim(); break;
        case BattleStates::Cover: condition = mob->States.IsInCover(); break;
        default: throw std::out_of_range(Format("[BattleStateTrigger] - Update: state {0}", static_cast<int>(State)));
    }
    if (condition && !_lastState) Fire();
    _lastState = condition;
}

void HealthLostTrigger::Describe(TypeBuilder<HealthLostTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("HealthLevel", &HealthLostTrigger::HealthLevel);
}

void HealthLostTrigger::Update() {
    const MobData* mob = LocalCharacter::Data();
    if (!mob) return;
    StateOn = HealthShare(*mob) <= HealthLevel && CheckFire();
    // _lastHealth never rises, so healing does not bring back old lows. With a maximum of 100 and
    // a level of 0.5, falling to 40 fires; healing to 80 and falling to 45 does not, while 39
    // does.
    if (StateOn && mob->Health() < _lastHealth) {
        _lastHealth = mob->Health();
        Fire();
    }
}

void HealthRestoreTrigger::Describe(TypeBuilder<HealthRestoreTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Type", &HealthRestoreTrigger::Type);
}

void HealthRestoreTrigger::Update() {
    const MobData* mob = LocalCharacter::Data();
    if (!mob) return;
    const int value = Type == RestoreTypes::Armor ? mob->Armor() : mob->Health();
    if (_lastHealth < value) Fire();
    _lastHealth = value;
}

void KillCounterTrigger::Describe(TypeBuilder<KillCounterTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Count", &KillCounterTrigger::Count);
}

void KillCounterTrigger::Start() {
    GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    world->MobDied.Connect(this, [this](Entity, Entity killer, const MobDeathEvent&) {
        // The counter rises only for the local player's own kills, and the equality picks out one
        // of them: with a Count of 3, the third kill fires and the fourth does not. Counted runs
        // after the increment, so KillCountTrigger sees the new total.
        if (!killer.IsNull() && killer == LocalCharacter::Player() && ++_counter == Count) Fire();
        Counted();
    });
}

void KillTrigger::Describe(TypeBuilder<KillTrigger>& type) {
    type.Base<KillCounterTrigger>();
}

void KillCountTrigger::Describe(TypeBuilder<KillCountTrigger>& type) {
    type.Base<KillCounterTrigger>();
}

void MoveTrigger::Describe(TypeBuilder<MoveTrigger>& type) {
    type.Base<MatchTriggerBase>();
}

void MoveTrigger::Update() {
    const MoveData* move = LocalCharacter::Move();
    if (!move) return;
    if (_wasMoving && !move->IsMoving()) Fire();
    _wasMoving = move->IsMoving();
}

void ShootTrigger::Describe(TypeBuilder<ShootTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Side", &ShootTrigger::Side);
}

void ShootTrigger::Start() {
    GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    // Must be set before the loop, because Fits compares each team with it.
    _myTeam = world->LocalPlayerTeam();
    for (const Handle<MobView>& view : MobView::AllMobViews()) {
        const MobData* mob = view ? world->ClientEntityManager().TryGetComponent<MobData>(view->Entity()) : nullptr;
        if (mob && Fits(mob->TeamId)) Follow(*view);
    }
    world->MobSpawned.Connect(this, [this](Entity, Entity mob, const MobSpawnEvent& spawn) {
        if (!Fits(spawn.TeamId)) return;
        if (MobView* view = MobView::FindMobView(mob, MobView::ESearchType::Enabled)) Follow(*view);
    });
}

void ShootTrigger::Follow(MobView& view) {
    // A view may come here more than once, from the loop and from a later spawn; dropping the old
    // connection first keeps one shot from firing twice.
    view.Shooted.Disconnect(this);
    view.Shooted.Connect(this, [this] { Fire(); });
}

void StartMatchTrigger::Describe(TypeBuilder<StartMatchTrigger>& type) {
    type.Base<MatchTriggerBase>();
}

void StartMatchTrigger::Start() {
    IsOneTimeOnScene = true;
    Spawn(WaitForPlay());
}

Task<> StartMatchTrigger::WaitForPlay() {
    co_await NextFrame();
    // The current world is looked up anew at each check, so this also waits out the time before
    // one exists.
    co_await WaitUntil([] { return GameWorldView::Current() && GameWorldView::Current()->IsReadyForPlay(); });
    Fire();
}

void TimerTrigger::Describe(TypeBuilder<TimerTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("SecondsTimer", &TimerTrigger::SecondsTimer);
}

void TimerTrigger::Update() {
    // A negative _timer means idle, as it is before the first OnEnable and from the firing until
    // the next one. A SecondsTimer of 0 fires in the first frame with a positive delta.
    if (_timer < 0) return;
    _timer -= Time::Delta();
    if (_timer >= 0) return;
    StateOn = true;
    Fire();
}

void ZoomLevelTrigger::Describe(TypeBuilder<ZoomLevelTrigger>& type) {
    type.Base<MatchTriggerBase>()
        .Field("ZoomLevel", &ZoomLevelTrigger::ZoomLevel)
        .Field("Greater", &ZoomLevelTrigger::Greater);
}

void ZoomLevelTrigger::Update() {
    const std::optional<float> share = LocalCharacter::ZoomShare();
    const bool condition = share && LocalCharacter::ZoomReaches(*share, ZoomLevel, Greater);
    // StateOn still holds the last frame's result here, which is how the crossing is noticed;
    // updating it first would hide the crossing.
    if (condition && !StateOn) Guarded("[ZoomLevelTrigger] - Update", [this] { Fire(); });
    StateOn = condition && CheckFire();
}

void TargetInScopeTrigger::Describe(TypeBuilder<TargetInScopeTrigger>& type) {
    DescribeFields(type.Base<MatchTriggerBase>());
}

void TargetInScopeTrigger::Update() {
    // CheckFire goes first, so that the enemy check is skipped when it says no.
    StateOn = CheckFire() && SeesEnemy();
    if (StateOn) Fire();
}

void UsePerkTrigger::Describe(TypeBuilder<UsePerkTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Type", &UsePerkTrigger::Type);
}

void UsePerkTrigger::Awake() {
    // A lesson's scene stands beside the HUD rather than under it.
    hud::Hud* hud = Owner().GetInParent<hud::Hud>();
    if (!hud) hud = Scenes::Find<hud::Hud>();
    if (hud) hud->MyMobSpawned.Connect(this, [this](Entity, Entity mob) { _mob = mob; });
    _mob = LocalCharacter::Mob();  // one made after the spawn would otherwise never fire
}

void UsePerkTrigger::Update() {
    const GameWorldView* world = GameWorldView::Current();
    const MobData* mob =
        world && !_mob.IsNull() ? world->ClientEntityManager().TryGetComponent<MobData>(_mob) : nullptr;
    if (!mob) {
        // Forgetting the perk here lets the same one fire again once the character's data has been
        // gone for a frame.
        _lastActivePerk = BuffKind::None;
        return;
    }
    const BuffKind perk = mob->Stats.ActivePerk();
    // Other perks do not touch _lastActivePerk, so going from Type to another perk and back does
    // not fire twice. A Type of None never fires, as None is also the starting value.
    if (perk == _lastActivePerk || perk != Type) return;
    _lastActivePerk = perk;
    Fire();
}

void FlareTrigger::Describe(TypeBuilder<FlareTrigger>& type) {
    type.Base<MatchTriggerBase>();
}

void FlareTrigger::Start() {
    if (hud::AimHelper* helper = Scenes::Find<hud::AimHelper>()) helper->Show.Connect(this, [this] { Fire(); });
}

void AdviceTrigger::Describe(TypeBuilder<AdviceTrigger>& type) {
    type.Base<TriggerBase>().Field("FireTimeout", &AdviceTrigger::FireTimeout);
}

// CheckFire is virtual, so each kind of advice is paced by its own condition. After a firing at
// second 12 with a FireTimeout of 10, the condition is not even asked until second 22.
void AdviceTrigger::Pace() {
    if (Time::Now() < _nextFireTime || !CheckFire()) return;
    _nextFireTime = Time::Now() + FireTimeout;
    Fire();
}

void AdviceUseMedkitTrigger::Describe(TypeBuilder<AdviceUseMedkitTrigger>& type) {
    type.Base<AdviceTrigger>().Field("HealthLevel", &AdviceUseMedkitTrigger::HealthLevel);
}

bool AdviceUseMedkitTrigger::CheckFire() {
    if (!TriggerBase::CheckFire()) return false;
    const MobData* mob = LocalCharacter::Data();
    // No health at all is a character that is not filled up yet, or dead: no medkit helps it.
    return mob && mob->Health() > 0 && HealthShare(*mob) <= HealthLevel && LocalCharacter::HasMedkitAtHand();
}

void IdleAdviceTrigger::Describe(TypeBuilder<IdleAdviceTrigger>& type) {
    type.Base<AdviceTrigger>().Field("TimeWithoutAction", &IdleAdviceTrigger::TimeWithoutAction);
}

void IdleAdviceTrigger::Start() {
    GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    world->MobDied.Connect(this, [this](Entity victim, Entity, const MobDeathEvent&) {
        if (!victim.IsNull() && victim == LocalCharacter::Player()) ResetIdle();
    });
    world->MobHit.Connect(this, [this](Entity victim, Entity, const HitComponent&) {
        if (!victim.IsNull() && victim == LocalCharacter::Player()) OnMyMobHit();
    });
}

void IdleAdviceTrigger::Update() {
    const MobData* mob = LocalCharacter::Data();
    if (!mob) return;
    // Counting comes before the reset, so a frame with an action ends with no idle time, and Pace
    // then judges the fresh count. After a reset at second 100 both times are 100, and with the
    // default limit of 30 the counter must pass 130.
    if (Counts(*mob)) _idleCounter += Time::Delta();
    if (IsAction(*mob)) ResetIdle();
    Pace();
}

bool IdleAdviceTrigger::CheckFire() {
    return TriggerBase::CheckFire() && LocalCharacter::Data();
}

void AdviceDroneTrigger::Describe(TypeBuilder<AdviceDroneTrigger>& type) {
    type.Base<IdleAdviceTrigger>();
}

bool AdviceDroneTrigger::IsAction(const MobData& mob) const {
    return mob.States.UseState() == Mob::EUseState::Use;
}

bool AdviceDroneTrigger::CheckFire() {
    return IdleAdviceTrigger::CheckFire() && LocalCharacter::HasDroneAtHand() && IdleTooLong();
}

void AdviceMoveTrigger::Describe(TypeBuilder<AdviceMoveTrigger>& type) {
    type.Base<IdleAdviceTrigger>();
}

// Cover pauses the idle count and does not restart it: with no action in between, 20 seconds in
// the open, a stay in cover and 11 more in the open make 31, past the default 30.
bool AdviceMoveTrigger::Counts(const MobData& mob) const {
    return !mob.States.IsInCover();
}

bool AdviceMoveTrigger::IsAction(const MobData& mob) const {
    return mob.States.UseState() == Mob::EUseState::Use || mob.States.MobState() == Mob::EState::Run;
}

void AdviceMoveTrigger::OnMyMobHit() {
    _lastHitTime = Time::Now();
    const MoveData* move = LocalCharacter::Move();
    const std::optional<ShootPointId> point = move ? std::optional(move->ShootPointId) : std::nullopt;
    // Hits at points A, A and B give counts of 1, 2 and 1. The check on point keeps two empty
    // points from matching, so a hit without move data also starts again at 1.
    _hittedCount = point && point == _lastGetHitShootPointGroup ? _hittedCount + 1 : 1;
    _lastGetHitShootPointGroup = point;
}

bool AdviceMoveTrigger::CheckFire() {
    if (!IdleAdviceTrigger::CheckFire()) return false;
    const MoveData* move = LocalCharacter::Move();
    // The character must still be at the point where it was last hit, so changing points ends this
    // reason at once. An empty last point equals no id, so this cannot hold before the first hit.
    const bool hitAtOnePoint = move && _lastGetHitShootPointGroup == move->ShootPointId && _hittedCount > 1 &&
                               !LocalCharacter::HasMedkitAtHand();
    return hitAtOnePoint || IdleTooLong();
}

}  // namespace pve
