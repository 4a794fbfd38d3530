/*
 * Names the NPC, mission, trigger and tutorial types to a type registry, and hands the
 * shot-counting system to the entity bootstrapper. RegisterTypes is the way in: it adds the NPC,
 * action and mission types itself, registers the system, then passes the same registry on to
 * RegisterTutorialTypes, which is local to this file. The lists only name the types; the fields of
 * a type are given by its own Describe, where it has one, as the battle triggers do.
 */
#include "pve/register_types.h"

#include "core/entities/bootstrapper.h"
#include "engine/types/type_builder.h"
#include "pve/hints/ui_hint.h"
#include "pve/mission/pve_game_prepare.h"
#include "pve/mission/zones.h"
#include "pve/npc/ai_actions.h"
#include "pve/npc/root_motion.h"
#include "pve/npc/shot_watch.h"
#include "pve/triggers/battle_triggers.h"
#include "pve/triggers/lobby_triggers.h"
#include "pve/triggers/scope_watch.h"
#include "pve/triggers/trigger_actions.h"
#include "pve/tutorial/quarn_actions.h"
#include "pve/tutorial/window_tutor_sequencer.h"

namespace pve {

namespace {

void RegisterTutorialTypes(TypeRegistry& registry) {
    registry
        .Add<PopupCloser, QuarnEvent_Click, QuarnEvent_PressButton, QuarnEvent_GamerMobDroneUsed,
             QuarnEvent_GamerMobHealthLowerThan, QuarnEvent_GamerMobHealthRestored, QuarnEvent_GamerMobPositionChanged,
             QuarnEvent_KillCount, QuarnEvent_MatchEnd, QuarnEvent_TargetInScope, QuarnEvent_Timer,
             QuarnEvent_ZoomLevel, QuarnEvent_GoByOnboardingMatchSelect, TargetInScopeCue>();
    registry.Add<QuarnAction_ActivateComponent, QuarnAction_ActivateGo, QuarnAction_KeepGoActiveState,
                 QuarnAction_MoveUIWidgetOnTop, QuarnAction_SequencerHideAllSequences,
                 QuarnAction_SequencerMarkStepFinished, QuarnAction_SequencerShowNextSequence, QuarnAction_AimAtEnemy,
                 QuarnAction_HitGamerMob, QuarnAction_ChangeGamerMob, QuarnConditionAction_OnboardingMatchIndex,
                 QuarnConditionAction_PlayerLevel, QuarnConditionAction_SequencerOnTimeNamed>();
    registry.Add<WindowTutorSequencer>();
    registry.Add<AllTrigger, AnyTrigger, BattleAllStateTrigger, BattleAnyStateTrigger>();
    // The shared bases stay out of this list. KillTrigger and KillCountTrigger take in
    // KillCounterTrigger through the Base call in their Describe, and IdleAdviceTrigger has pure
    // virtual methods, so no object of it could be made. A new trigger is named here by its
    // concrete class.
    registry.Add<BattleMyMobStateTrigger, BattleStateTrigger, HealthLostTrigger, HealthRestoreTrigger, KillTrigger,
                 KillCountTrigger, MoveTrigger, ShootTrigger, StartMatchTrigger, TargetInScopeTrigger, TimerTrigger,
                 UsePerkTrigger, FlareTrigger, ZoomLevelTrigger, AdviceUseMedkitTrigger, AdviceDroneTrigger,
                 AdviceMoveTrigger>();
    registry.Add<ChangeWindowTrigger, FirstTimeOpenWindowTrigger, GetWeaponTrigger, GetWeaponUpgradeTrigger,
                 MatchesPlayedCountTrigger, OpenWindowTrigger, PressButtonTrigger, DoNotOpenWindowTrigger,
                 DoNotPressButtonTrigger>();
    registry.Add<UniversalAction_ActivateGo, UniversalAction_UIEnable, UniversalAction_HideCurrentHint,
                 BattleAction_ShootMyMob, BattleAction_AimAtEnemy, BattleAction_BotUseMyMobAsTarget,
                 BattleAction_ClearMatchStats, LobbyAction_OpenArsenalWeapon,
                 LobbyAction_WindowTutorSequencer_AdvanceStep, LobbyAction_WindowTutorSequencer_AdvanceStepManual>();
    registry.Add<UIHint, UIHintManager, UIHintPanelDescriptionBinder, UIHintWidget>();
}

}  // namespace

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<NpcView, NpcWeaponView, NpcItem, NpcBrain, RootMotionLocomotor, DefaultRootMotion>();
    registry.Add<GoToAnotherAction, AttackPlayerAction, MoveToShootPointAction, SearchPlayerAction, PanicAction,
                 PlayAnimationAction, PlayStateAction>();
    registry.Add<PveGamePrepare, GroupSpawner, KillZone, FleeZone>();
    // ShotWatchSystem is an entity system rather than a component, so it goes to the bootstrapper
    // and not into the registry.
    ECSBootstrapper::Register<ShotWatchSystem>();
    RegisterTutorialTypes(registry);
}

}  // namespace pve
