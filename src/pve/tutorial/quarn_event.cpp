/*
 * Turns moments in a tutorial into runs of actions: an event notices its moment and calls Fire,
 * which runs the actions it lists, or those on its own object if it lists none. A condition action
 * is run like any other and passes the run on to further actions while its test holds, so runs can
 * nest. Most events poll in Update through LocalCharacter and simply wait while that gives
 * nothing. After firing they disarm themselves, or, for the health level and the timer, hold back
 * by time.
 */
#include "pve/tutorial/quarn_event.h"

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "engine/log.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/matches/match_info.h"
#include "modes/session/game_mode_data.h"
#include "pve/triggers/button_watch.h"
#include "pve/tutorial/local_character.h"

namespace pve {

void QuarnAction::Describe(TypeBuilder<QuarnAction>& type) {
    type.Callable("Do", &QuarnAction::Do);
}

namespace {

// The guard goes round each action, not round the whole run, so that one that throws does not keep
// the rest from running.
void Run(QuarnAction* action) {
    Guarded("[QuarnEvent] - Fire", [action] { action->OnFire(); });
}

}  // namespace

void QuarnAction::RunOn(const Object& object) {
    for (QuarnAction* action : object.GetAll<QuarnAction>()) Run(action);
}

// An element may be an object, which stands for the actions on it, or a single action; a dead
// handle or another type matches neither cast and is passed over. A condition action passes false
// for `emptyMeansSelf`: it sits on its own object, so falling back to that object would run it
// again without end.
void QuarnAction::RunAll(Object& self, const std::vector<Handle<Trackable>>& listed, bool emptyMeansSelf) {
    // Only a list without elements counts as empty. One whose handles have all died does not fall
    // back to the object's own actions.
    if (listed.empty()) {
        if (emptyMeansSelf) RunOn(self);
        return;
    }
    // A copy: an action may switch or destroy what the list names.
    const std::vector<Handle<Trackable>> walk = listed;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const Handle<Trackable>& element : walk) {
        Trackable* target = element.Get();
        if (const auto* object = dynamic_cast<const Object*>(target)) {
            RunOn(*object);
        } else if (auto* action = dynamic_cast<QuarnAction*>(target)) {
            Run(action);
        }
    }
}

void QuarnEvent::Describe(TypeBuilder<QuarnEvent>& type) {
    type.Field("_actions", &QuarnEvent::_actions);
}

void QuarnEvent::Fire() {
    QuarnAction::RunAll(Owner(), _actions, true);
}

void QuarnConditionAction::Describe(TypeBuilder<QuarnConditionAction>& type) {
    type.Base<QuarnAction>()
        .Field("_actionsGo", &QuarnConditionAction::_actionsGo)
        .Field("_actionsList", &QuarnConditionAction::_actionsList);
}

// The test is made once and covers both targets; the actions on _actionsGo run before the listed
// ones.
void QuarnConditionAction::OnFire() {
    if (!Condition()) return;
    if (_actionsGo) RunOn(*_actionsGo);
    RunAll(Owner(), _actionsList, false);
}

void PopupCloser::Describe(TypeBuilder<PopupCloser>& type) {
    type.Callable("Close", &PopupCloser::Close);
}

void QuarnEvent_Click::Describe(TypeBuilder<QuarnEvent_Click>& type) {
    type.Base<QuarnEvent>();
}

void QuarnEvent_Click::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled()) Fire();
}

void QuarnEvent_PressButton::Describe(TypeBuilder<QuarnEvent_PressButton>& type) {
    type.Base<QuarnEvent>().Field("Button", &QuarnEvent_PressButton::Button);
}

void QuarnEvent_PressButton::Awake() {
    ButtonWatch::Find(*this, Button);
}

// Listens only while the event is on. OnDisable has to undo this with the same Button, or a press
// would still reach an event that is switched off.
void QuarnEvent_PressButton::OnEnable() {
    ButtonWatch::Listen(Button, this, &QuarnEvent_PressButton::Pressed);
}

void QuarnEvent_PressButton::OnDisable() {
    ButtonWatch::Stop(Button, this);
}

void QuarnEvent_GamerMobDroneUsed::Describe(TypeBuilder<QuarnEvent_GamerMobDroneUsed>& type) {
    type.Base<QuarnEvent>();
}

// Despite its name, _initialDrones follows the count up, so that a pick-up does not hide a later
// use: with counts of 2, 3 and 2, the 3 is stored and the fall back to 2 fires.
void QuarnEvent_GamerMobDroneUsed::Update() {
    const ConsumablesData* consumables = LocalCharacter::Consumables();
    if (!consumables) return;
    const uint32_t drones = consumables->DronesCount();
    if (drones < _initialDrones) {
        Fire();
        Disarm();
    } else {
        _initialDrones = drones;
    }
}

void QuarnEvent_GamerMobHealthLowerThan::Describe(TypeBuilder<QuarnEvent_GamerMobHealthLowerThan>& type) {
    type.Base<QuarnEvent>()
        .Field("HealthLevel", &QuarnEvent_GamerMobHealthLowerThan::HealthLevel)
        .Field("FireTimeout", &QuarnEvent_GamerMobHealthLowerThan::FireTimeout)
        .Field("OnlyWithMedkit", &QuarnEvent_GamerMobHealthLowerThan::OnlyWithMedkit);
}

// Can fire repeatedly: while health stays low, it fires again each time FireTimeout has passed.
// The pause starts only with a firing, so a missing medkit is looked for again at the next update.
void QuarnEvent_GamerMobHealthLowerThan::Update() {
    if (Time::Now() < _nextFireTime) return;
    const MobData* mob = LocalCharacter::Data();
    if (!mob || mob->Stats.MaxHitPoints() == 0) return;
    // HealthLevel is a share, not a number of points: 30 of 120 gives 0.25, which fires at a level
    // of 0.3, as would a share equal to the level. Without the casts the integer division would
    // give 0.
    const float share = static_cast<float>(mob->HitPoints()) / static_cast<float>(mob->Stats.MaxHitPoints());
    if (share > HealthLevel) return;
    if (OnlyWithMedkit && !LocalCharacter::HasMedkitAtHand()) return;
    _nextFireTime = Time::Now() + FireTimeout;
    Fire();
}

void QuarnEvent_GamerMobHealthRestored::Describe(TypeBuilder<QuarnEvent_GamerMobHealthRestored>& type) {
    type.Base<QuarnEvent>();
}

// Compares with the lowest value seen so far and fires at the first rise above it: 100, 60, 60, 75
// fires at 75. The first value is only stored, so a character that starts out wounded does not
// count as healed.
void QuarnEvent_GamerMobHealthRestored::Update() {
    const MobData* mob = LocalCharacter::Data();
    if (!mob) return;
    const uint32_t hitPoints = mob->HitPoints();
    if (_minHitPoints && hitPoints > *_minHitPoints) {
        Fire();
        Disarm();
    } else {
        _minHitPoints = std::min(hitPoints, _minHitPoints.value_or(hitPoints));
    }
}

void QuarnEvent_GamerMobPositionChanged::Describe(TypeBuilder<QuarnEvent_GamerMobPositionChanged>& type) {
    type.Base<QuarnEvent>();
}

// Works in two phases: it first settles on the point where the character stands, then waits for
// another. The second phase does not ask whether the character has stopped, so it fires as soon as
// the id changes.
void QuarnEvent_GamerMobPositionChanged::Update() {
    const MoveData* move = LocalCharacter::Move();
    if (!move) return;
    if (!_point) {
        // A character that walks in from the spawn has not taken its place yet: its arrival is no move of the player's.
        if (!move->IsMoving() && move->ShootPointId != ShootPointId::SpawnPoint) _point = move->ShootPointId;
    } else if (move->ShootPointId != *_point) {
        Fire();
        Disarm();
    }
}

void QuarnEvent_KillCount::Describe(TypeBuilder<QuarnEvent_KillCount>& type) {
    type.Base<QuarnEvent>().Field("Count", &QuarnEvent_KillCount::Count).Field("Global", &QuarnEvent_KillCount::Global);
}

std::optional<uint32_t> QuarnEvent_KillCount::Kills() {
    const PlayerData* player = LocalCharacter::PlayerRecord();
    const GameModeData* game = LocalCharacter::Game();
    if (!player || !game) return std::nullopt;
    return game->Score.Table.GetPlayerScore(player->Id).Kills;
}

void QuarnEvent_KillCount::OnEnable() {
    // A Global count starts from zero and so includes kills made before the event was switched on.
    // Otherwise the present score is the start, taken anew each time the event is switched on.
    _startCount = Global ? std::optional<uint32_t>(0) : Kills();
}

void QuarnEvent_KillCount::Update() {
    const std::optional<uint32_t> kills = Kills();
    if (!kills) return;
    // Switched on before the welcome: count from the first table seen.
    if (!_startCount) _startCount = kills;
    // With a start of 3 and a Count of 2 this fires at 5 kills; with Global it fires at 2.
    if (*kills < *_startCount + Count) return;
    // Disarmed before firing, so whatever the actions do to this event comes afterwards and has
    // the last word.
    Disarm();
    Fire();
}

void QuarnEvent_MatchEnd::Describe(TypeBuilder<QuarnEvent_MatchEnd>& type) {
    type.Base<QuarnEvent>();
}

void QuarnEvent_MatchEnd::Update() {
    const GameModeData* game = LocalCharacter::Game();
    if (!game || game->State() != GameMode::EState::Done) return;
    Fire();
    Disarm();
}

void QuarnEvent_TargetInScope::Describe(TypeBuilder<QuarnEvent_TargetInScope>& type) {
    DescribeFields(type.Base<QuarnEvent>());
}

void QuarnEvent_TargetInScope::Update() {
    if (!SeesEnemy()) return;
    Fire();
    Disarm();
}

void QuarnEvent_Timer::Describe(TypeBuilder<QuarnEvent_Timer>& type) {
    type.Base<QuarnEvent>().Field("SecondsTimer", &QuarnEvent_Timer::SecondsTimer);
}

void QuarnEvent_Timer::OnEnable() {
    EngineLog::Info("[TimerEvent] - OnEnable");
    _fireTime = Time::Now() + SecondsTimer;
}

void QuarnEvent_Timer::Update() {
    if (Time::Now() < _fireTime) return;
    // Infinity keeps Update returning early until OnEnable sets a new time, so the timer fires
    // once for each time it is switched on. It is set before Fire, so that an action that restarts
    // this timer does not have its new time overwritten.
    _fireTime = kInfinity;
    Fire();
}

void QuarnEvent_ZoomLevel::Describe(TypeBuilder<QuarnEvent_ZoomLevel>& type) {
    type.Base<QuarnEvent>()
        .Field("ZoomLevel", &QuarnEvent_ZoomLevel::ZoomLevel)
        .Field("Greater", &QuarnEvent_ZoomLevel::Greater);
}

void QuarnEvent_ZoomLevel::Update() {
    const std::optional<float> share = LocalCharacter::ZoomShare();
    if (!share || !LocalCharacter::ZoomReaches(*share, ZoomLevel, Greater)) return;
    // Guarded here so that Disarm is reached even if the firing throws; otherwise the event would
    // fire again in the next frame while the zoom holds.
    Guarded("[QuarnEvent_ZoomLevel] - Update", [this] { Fire(); });
    Disarm();
}

void QuarnEvent_GoByOnboardingMatchSelect::Describe(TypeBuilder<QuarnEvent_GoByOnboardingMatchSelect>& type) {
    type.Field("_perMatchGoToActivate", &QuarnEvent_GoByOnboardingMatchSelect::_perMatchGoToActivate);
}

// Switches every listed object off before it looks at the match, so that each early return leaves
// none of them showing.
void QuarnEvent_GoByOnboardingMatchSelect::Awake() {
    for (const Handle<Object>& object : _perMatchGoToActivate) {
        if (object) object->SetActive(false);
    }
    const GameModeData* game = LocalCharacter::Game();
    const EntityType match = game ? game->MatchId() : EntityType();
    if (!EMatchGroupExt::IsOnboarding(match)) return;
    const MatchInfo* info = match.TypedInfo<MatchInfo>();
    if (!info) return;
    const int index = info->Index();
    // The index counts from 0 in list order: with three objects, index 1 shows the second, while
    // index 3 or an empty slot shows none. std::ssize is signed, which keeps the comparison with
    // an int free of conversion.
    if (index >= 0 && index < std::ssize(_perMatchGoToActivate) && _perMatchGoToActivate[index]) {
        _perMatchGoToActivate[index]->SetActive(true);
    }
}

}  // namespace pve
