/*
 * Decides whether a trigger may fire and tells its subscribers. A request goes from Fire through
 * CheckFire to FireInternal, at once or after Delay, where the count rises, the event is raised
 * and the once-ever mark is stored. MatchTriggerBase puts its own filters in front of that path.
 * Composite triggers either listen to the Fired events of others or poll their StateOn, so
 * FireCount and StateOn are state that triggers read from one another.
 */
#include "pve/triggers/trigger_base.h"

#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/game/state_manager.h"
#include "engine/log.h"
#include "engine/platform/prefs.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/objects/object_extensions.h"
#include "modes/session/game_mode_data.h"
#include "net/game/game.h"
#include "pve/tutorial/local_character.h"
#include "scene/world/game_world_view.h"

namespace pve {
void TriggerBase::Describe(TypeBuilder<TriggerBase>& type) {
    type.Field("IsOneTimeOnScene", &TriggerBase::IsOneTimeOnScene)
        .Field("IsOneTimeForever", &TriggerBase::IsOneTimeForever)
        .Field("Delay", &TriggerBase::Delay)
        .With(UnitsAttribute(UnitKind::sec), MinAttribute(0))
        .Field("EnabledOn", &TriggerBase::EnabledOn)
        .Field("PlayerLevel", &TriggerBase::PlayerLevel)
        .Field("DisabledOn", &TriggerBase::DisabledOn)
        .Field("_triggerId", &TriggerBase::_triggerId)
        .Field("FireCount", &TriggerBase::FireCount)
        .With(ReadOnlyAttribute{})
        .Field("StateOn", &TriggerBase::StateOn)
        .With(ReadOnlyAttribute{})
        .Callable("ManualFire", &TriggerBase::ManualFire);
}

bool TriggerBase::AlreadyFired() const {
    return Prefs::GetInt(TriggerFiredKey()) == 1;
}

void TriggerBase::SetAlreadyFired(bool fired) {
    Prefs::SetInt(TriggerFiredKey(), fired ? 1 : 0);
}

int TriggerBase::CurrentPlayerLevel() {
    // The level in the match's player record goes first; the cached profile answers when there is
    // no such record.
    if (const PlayerData* player = LocalCharacter::PlayerRecord()) return player->Level;
    return Game::ProfileCache().Stats().Level();
}

bool TriggerBase::CheckFire() {
    if (IsOneTimeOnScene && FireCount >= 1) return false;
    if (IsOneTimeForever && AlreadyFired()) return false;
    // Only firings counted on the object itself open this gate; a once-ever mark stored earlier
    // does not.
    if (EnabledOn && EnabledOn->FireCount == 0) return false;
    // Unlike EnabledOn, the stored mark counts here too, so a trigger that fired in an earlier run
    // can still block this one.
    if (DisabledOn && (DisabledOn->AlreadyFired() || DisabledOn->FireCount >= 1)) return false;
    // A zero range means no level limit. With a range of 3 to 5, levels 3 and 5 pass and 6 does
    // not.
    if (PlayerLevel.IsZero()) return true;
    return PlayerLevel.ContainsInclusive(CurrentPlayerLevel());
}

void TriggerBase::Fire() {
    if (!CheckFire()) return;
    if (Delay <= 0) return FireInternal();
    // Requests made during the wait are dropped, not queued: with Delay 2, requests at 0 and 1
    // seconds give one firing at 2.
    if (_fireDelay) return;
    _fireDelay = true;
    // Owned by the trigger itself, not its object's activity: switching it off does not stop the firing.
    Spawn(FireLater());
}

Task<> TriggerBase::FireLater() {
    co_await engine::Delay(Delay);
    // Cleared before firing, so that a subscriber asking for another firing can start a new wait.
    // The conditions are not tested again here; they were met when the wait began.
    _fireDelay = false;
    FireInternal();
}

void TriggerBase::FireInternal() {
    // Raised before the event, because subscribers read it: AllTrigger must see this trigger as
    // fired, and a once-only trigger must refuse a request made from inside its own event.
    ++FireCount;
    EngineLog::Info(Format("[TriggerBase]-[Fire] Trigger {0} at {1}, count {2}, subscribers {3}, frame {4}", TypeName(),
                           Owner().Name(), FireCount, GetSubscribersDebug(), Time::FrameCount()));
    _fireEvent.Trigger();
    if (IsOneTimeForever) SetAlreadyFired(true);
}

std::vector<const Trackable*> SafeEvent::Subscribers() const {
    std::vector<const Trackable*> alive;
    for (const Handle<Trackable>& subscriber : _subscribers) {
        if (subscriber) alive.push_back(subscriber.Get());
    }
    return alive;
}

std::string TriggerBase::GetSubscribersDebug() const {
    if (_fireEvent.Empty()) return "null";
    std::string names;
    for (const Trackable* subscriber : _fireEvent.Subscribers()) {
        if (!names.empty()) names += ", ";
        if (const auto* component = dynamic_cast<const Component*>(subscriber)) {
            names += framework::TransformExtensions::GetHierarchyName(&component->Owner(), 2);
        } else {
            names += ShortTypeName(typeid(*subscriber));
        }
    }
    // The event may hold subscribers that are all gone by now, which reads the same as having
    // none.
    return names.empty() ? "null" : names;
}

void MatchTriggerBase::Describe(TypeBuilder<MatchTriggerBase>& type) {
    type.Base<TriggerBase>()
        .Field("MatchId", &MatchTriggerBase::MatchId)
        .Field("MatchPlayerCount", &MatchTriggerBase::MatchPlayerCount)
        .Field("EntityType", &MatchTriggerBase::EntityType);
}

bool MatchTriggerBase::CheckFire() {
    if (!TriggerBase::CheckFire()) return false;
    if (!MatchId.IsNone()) {
        const GameModeData* game = LocalCharacter::Game();
        // Outside a match the filter compares with the last match played, so it can also be used
        // in the lobby.
        const gamedata::EntityType current = game ? game->MatchId() : Game::StateManager().LastMatchId();
        if (current != MatchId) return false;
    }
    if (!EntityType.IsNone()) {
        const auto* item = Owner().GetInParent<IEntityTypeTriggerable>();
        if (!item || item->GetEntityType() != EntityType) return false;
    }
    // -1 switches the filter off. Otherwise the count must match exactly: 5 passes after five
    // matches and fails after six. cmp_equal compares by value even if the signedness differs.
    return MatchPlayerCount == -1 || std::cmp_equal(Game::ProfileCache().Stats().MatchPlayed(), MatchPlayerCount);
}

void MatchTriggerBase::Fire() {
    // The filters run before the base makes its own checks and starts a delay. The checks only
    // read state, so repeating the base ones changes nothing.
    if (CheckFire()) TriggerBase::Fire();
}

void CompositeTrigger::Describe(TypeBuilder<CompositeTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Triggers", &CompositeTrigger::Triggers);
}

void AllTrigger::Describe(TypeBuilder<AllTrigger>& type) {
    type.Base<CompositeTrigger>();
}

void AllTrigger::Awake() {
    for (const Handle<TriggerBase>& trigger : Triggers) {
        if (trigger) trigger->Fired().Connect(this, &AllTrigger::OnOneFired);
    }
}

void AllTrigger::OnOneFired() {
    const auto fired = [](const Handle<TriggerBase>& trigger) { return trigger && trigger->FireCount > 0; };
    // With A and B fired, C's first firing completes the set; a later one of A asks again, and
    // CheckFire decides. An empty slot counts as not fired.
    if (std::ranges::all_of(Triggers, fired)) Fire();
}

void AnyTrigger::Describe(TypeBuilder<AnyTrigger>& type) {
    type.Base<CompositeTrigger>();
}

void AnyTrigger::Awake() {
    for (const Handle<TriggerBase>& trigger : Triggers) {
        // Passes on a firing of one listed trigger as a request, to which this trigger's own
        // conditions and delay still apply.
        if (trigger) trigger->Fired().Connect(this, [this] { Fire(); });
    }
}

void StateCompositeTrigger::Describe(TypeBuilder<StateCompositeTrigger>& type) {
    type.Base<CompositeTrigger>();
}

void StateCompositeTrigger::Update() {
    if (!Holds()) {
        StateOn = false;
        return;
    }
    // Fires on the change from not holding to holding, not for as long as the state lasts.
    if (!StateOn) Guarded("[" + TypeName() + "] - Update", [this] { Fire(); });
    // Set whether or not Fire was let through, so a refused request is not repeated until Holds
    // has been false in between.
    StateOn = true;
}

void BattleAllStateTrigger::Describe(TypeBuilder<BattleAllStateTrigger>& type) {
    type.Base<StateCompositeTrigger>();
}

bool BattleAllStateTrigger::Holds() const {
    // An empty list holds, as all_of is true for no elements, while an empty slot makes the whole
    // fail. Composites set StateOn themselves and so can be nested.
    return std::ranges::all_of(Triggers,
                               [](const Handle<TriggerBase>& trigger) { return trigger && trigger->StateOn; });
}

void BattleAnyStateTrigger::Describe(TypeBuilder<BattleAnyStateTrigger>& type) {
    type.Base<StateCompositeTrigger>();
}

bool BattleAnyStateTrigger::Holds() const {
    // Here an empty list does not hold, and empty slots are passed over.
    return std::ranges::any_of(Triggers,
                               [](const Handle<TriggerBase>& trigger) { return trigger && trigger->StateOn; });
}

}  // namespace pve
