#include "pve/triggers/battle_triggers.h"

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "engine/log.h"
#include "engine/types/type_builder.h"
#include "pve/tutorial/local_character.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"

namespace pve {
namespace {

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
    const bool condition = State == BattleStates::Aim ? mob->States.IsAim() : mob->States.IsInCover();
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

void KillTrigger::Describe(TypeBuilder<KillTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Count", &KillTrigger::Count);
}

void KillTrigger::Start() {
    GameWorldView* world = GameWorldView::Current();
    if (!world) return;
    world->MobDied.Connect(this, [this](Entity, Entity killer, const MobDeathEvent&) {
        if (killer.IsNull() || killer != LocalCharacter::Player()) return;
        if (++_counter == Count) Fire();
    });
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
    co_await WaitUntil([] { return GameWorldView::Current() && GameWorldView::Current()->IsReadyForPlay(); });
    Fire();
}

void TimerTrigger::Describe(TypeBuilder<TimerTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("SecondsTimer", &TimerTrigger::SecondsTimer);
}

void TimerTrigger::Update() {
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
    const MobData* mob = LocalCharacter::Data();
    bool condition = false;
    if (mob && mob->Stats.ZoomMax() > 0) {
        const float share = mob->Zoom / mob->Stats.ZoomMax();
        condition = Greater ? share >= ZoomLevel : share <= ZoomLevel;
    }
    if (condition && !StateOn) Guarded("[ZoomLevelTrigger] - Update", [this] { Fire(); });
    StateOn = condition && CheckFire();
}

void AdviceUseMedkitTrigger::Describe(TypeBuilder<AdviceUseMedkitTrigger>& type) {
    type.Base<TriggerBase>()
        .Field("HealthLevel", &AdviceUseMedkitTrigger::HealthLevel)
        .Field("FireTimeout", &AdviceUseMedkitTrigger::FireTimeout);
}

bool AdviceUseMedkitTrigger::CheckFire() {
    if (!TriggerBase::CheckFire()) return false;
    const MobData* mob = LocalCharacter::Data();
    // No health at all is a character that is not filled up yet, or dead: no medkit helps it.
    return mob && mob->Health() > 0 && HealthShare(*mob) <= HealthLevel && LocalCharacter::HasMedkitAtHand();
}

void AdviceUseMedkitTrigger::Update() {
    if (Time::Now() < _nextFireTime || !CheckFire()) return;
    _nextFireTime = Time::Now() + FireTimeout;
    Fire();
}

}  // namespace pve
