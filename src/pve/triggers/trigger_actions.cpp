/*
 * Carries out the effects that triggers set off. ActionBase connects TriggerOnFire to its
 * trigger's Fired event in Awake, so a subclass with its own Awake has to call the base one.
 * ManualFire reaches the same method without a trigger, and therefore without the trigger's
 * conditions or delay. The effects switch objects and controls, hand work to the hint, tutorial
 * and battle code, or change match data directly, and look up what they need at the moment of
 * firing.
 */
#include "pve/triggers/trigger_actions.h"

#include "battle/world/entities_world.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/selectable.h"
#include "engine/log.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/world/bot_info.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "modes/session/game_mode_data.h"
#include "pve/hints/ui_hint.h"
#include "pve/tutorial/local_character.h"
#include "pve/tutorial/quarn_actions.h"
#include "pve/tutorial/window_tutor_sequencer.h"

namespace pve {

void ActionBase::Describe(TypeBuilder<ActionBase>& type) {
    type.Field("_trigger", &ActionBase::_trigger)
        .Field("_autoGrabTrigger", &ActionBase::_autoGrabTrigger)
        .Callable("ManualFire", &ActionBase::ManualFire);
}

void ActionBase::Awake() {
    // A trigger named in the scene wins over the one on the same object. With neither, nothing is
    // connected and ManualFire is the way left to run the action.
    if (_autoGrabTrigger && !_trigger) _trigger = Owner().Get<TriggerBase>();
    if (_trigger) _trigger->Fired().Connect(this, &ActionBase::TriggerOnFire);
}

void TargetedAction::Describe(TypeBuilder<TargetedAction>& type) {
    type.Base<ActionBase>().Field("Target", &TargetedAction::Target);
}

void TargetedAction::Awake() {
    // Connects the trigger; leaving this call out would cut the action off from it without an
    // error.
    ActionBase::Awake();
    if (!Target) Target = &Owner();
}

void UniversalAction_ActivateGo::Describe(TypeBuilder<UniversalAction_ActivateGo>& type) {
    type.Base<TargetedAction>().Field("Activate", &UniversalAction_ActivateGo::Activate);
}

void UniversalAction_ActivateGo::TriggerOnFire() {
    // Awake fills an empty Target, but the object may be gone by the time the trigger fires.
    if (Target) Target->SetActive(Activate);
}

void UniversalAction_UIEnable::Describe(TypeBuilder<UniversalAction_UIEnable>& type) {
    type.Base<TargetedAction>().Field("EnableTarget", &UniversalAction_UIEnable::EnableTarget);
}

void UniversalAction_UIEnable::TriggerOnFire() {
    if (!Target) return;
    // A CanvasGroup takes precedence and ends the method: with a group and three buttons, the
    // group alone is switched and the buttons keep their own flags.
    if (CanvasGroup* group = Target->Get<CanvasGroup>()) return group->SetInteractable(EnableTarget);
    const std::vector<Selectable*> controls = Target->GetAllInChildren<Selectable>(true);
    // Hiding is the last resort, for a target with neither a group nor a control. With two buttons
    // below it, both are switched and the target stays as it is.
    if (controls.empty()) return Target->SetActive(EnableTarget);
    for (Selectable* control : controls) control->SetInteractable(EnableTarget);
}

void UniversalAction_HideCurrentHint::Describe(TypeBuilder<UniversalAction_HideCurrentHint>& type) {
    type.Base<ActionBase>().Field("_manager", &UniversalAction_HideCurrentHint::_manager);
}

void UniversalAction_HideCurrentHint::TriggerOnFire() {
    if (_manager) _manager->HideHintInternal();
}

void BattleAction_ShootMyMob::Describe(TypeBuilder<BattleAction_ShootMyMob>& type) {
    type.Base<ActionBase>()
        .Field("Damage", &BattleAction_ShootMyMob::Damage)
        .Field("DamagePercent", &BattleAction_ShootMyMob::DamagePercent);
}

void BattleAction_ShootMyMob::TriggerOnFire() {
    HitLocalCharacter(Damage, DamagePercent);
}

void BattleAction_AimAtEnemy::Describe(TypeBuilder<BattleAction_AimAtEnemy>& type) {
    type.Base<ActionBase>().Field("AimSpeed", &BattleAction_AimAtEnemy::AimSpeed);
}

void BattleAction_AimAtEnemy::TriggerOnFire() {
    QuarnAction_AimAtEnemy::AimAtNearestEnemy(AimSpeed);
}

void BattleAction_BotUseMyMobAsTarget::Describe(TypeBuilder<BattleAction_BotUseMyMobAsTarget>& type) {
    type.Base<ActionBase>().Field("SetValue", &BattleAction_BotUseMyMobAsTarget::SetValue);
}

BotInfo* BattleAction_BotUseMyMobAsTarget::BotRecord() {
    const GameModeData* game = LocalCharacter::Game();
    const auto* match = game ? game->MatchId().TypedInfo<MatchInfo>() : nullptr;
    // Each link is tested before the next is followed, since front() on an empty list is
    // undefined. Callers have to expect null, which is the normal answer outside a match.
    if (!match || match->GetMatchSettings().empty() || match->GetMatchSettings().front().BotTypes.empty()) {
        return nullptr;
    }
    // The lesson changes the shared record in place, and puts it back when it is switched off.
    return const_cast<BotInfo*>(match->GetMatchSettings().front().BotTypes.front().Bot());
}

void BattleAction_BotUseMyMobAsTarget::OnEnable() {
    const BotInfo* bot = BotRecord();
    _taken = bot != nullptr;
    // Read before a firing can change it. With 0.2 in the record and SetValue 1, PrevValue becomes
    // 0.2, firing writes 1, and OnDisable writes 0.2 again.
    if (bot) PrevValue = bot->PlayerSearchMult;
}

void BattleAction_BotUseMyMobAsTarget::OnDisable() {
    // Only a value that was found is put back: switched on before the match was known, the record would otherwise
    // be left at 0, and the bots would stop preferring players for good.
    BotInfo* bot = BotRecord();
    if (bot && _taken) bot->PlayerSearchMult = PrevValue;
    _taken = false;
}

void BattleAction_BotUseMyMobAsTarget::TriggerOnFire() {
    EngineLog::Info("[EnableBotUsePlayerAsTargetEnemy] - TriggerOnFire: ");
    // PrevValue is left alone, so firing several times does not lose the value found at OnEnable.
    if (BotInfo* bot = BotRecord()) bot->PlayerSearchMult = SetValue;
}

void BattleAction_ClearMatchStats::Describe(TypeBuilder<BattleAction_ClearMatchStats>& type) {
    type.Base<ActionBase>();
}

void BattleAction_ClearMatchStats::TriggerOnFire() {
    const GameModeData* game = LocalCharacter::Game();
    // The local game serves only to find the server's session by its id; without that session
    // nothing is reset.
    GameModeData* server = game ? EntitiesWorld::TryGetGameSession(game->ServerSessionId()) : nullptr;
    if (!server) return;
    server->Score.Reset(server->SessionId());
    // Comes after the reset, so that the session handed over already holds the fresh score.
    EntitiesWorld::SetGameSession(*server);
}

void LobbyAction_OpenArsenalWeapon::Describe(TypeBuilder<LobbyAction_OpenArsenalWeapon>& type) {
    type.Base<ActionBase>();
}

void LobbyAction_OpenArsenalWeapon::TriggerOnFire() {
    CommonUIManager::Above(Owner()).OpenArsenalOnEquippedWeapon();
}

void LobbyAction_WindowTutorSequencer_AdvanceStep::Describe(
    TypeBuilder<LobbyAction_WindowTutorSequencer_AdvanceStep>& type) {
    type.Base<ActionBase>().Field("_tutorSequencer", &LobbyAction_WindowTutorSequencer_AdvanceStep::_tutorSequencer);
}

void LobbyAction_WindowTutorSequencer_AdvanceStep::TriggerOnFire() {
    // Acts on one sequencer linked in the scene, and does nothing when the link is empty.
    if (_tutorSequencer) _tutorSequencer->FinishCurrentStep();
}

void LobbyAction_WindowTutorSequencer_AdvanceStepManual::Describe(
    TypeBuilder<LobbyAction_WindowTutorSequencer_AdvanceStepManual>& type) {
    type.Base<ActionBase>().Field("_windowKey", &LobbyAction_WindowTutorSequencer_AdvanceStepManual::_windowKey);
}

void LobbyAction_WindowTutorSequencer_AdvanceStepManual::TriggerOnFire() {
    // There is no handle to test here: the tutorial is named by key, and this action's object goes
    // along with the call.
    WindowTutorSequencer::AdvanceStep(_windowKey, &Owner());
}

}  // namespace pve
