#include "pve/triggers/trigger_actions.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/selectable.h"
#include "engine/types/type_builder.h"
#include "pve/hints/ui_hint.h"
#include "pve/tutorial/quarn_actions.h"

namespace pve {

void ActionBase::Describe(TypeBuilder<ActionBase>& type) {
    type.Field("_trigger", &ActionBase::_trigger)
        .Field("_autoGrabTrigger", &ActionBase::_autoGrabTrigger)
        .Callable("ManualFire", &ActionBase::ManualFire);
}

void ActionBase::Awake() {
    if (_autoGrabTrigger && !_trigger) _trigger = Owner().Get<TriggerBase>();
    if (_trigger) _trigger->Fired.Connect(this, &ActionBase::TriggerOnFire);
}

void UniversalAction_ActivateGo::Describe(TypeBuilder<UniversalAction_ActivateGo>& type) {
    type.Base<ActionBase>()
        .Field("Target", &UniversalAction_ActivateGo::Target)
        .Field("Activate", &UniversalAction_ActivateGo::Activate);
}

void UniversalAction_ActivateGo::Awake() {
    ActionBase::Awake();
    if (!Target) Target = &Owner();
}

void UniversalAction_ActivateGo::TriggerOnFire() {
    if (Target) Target->SetActive(Activate);
}

void UniversalAction_UIEnable::Describe(TypeBuilder<UniversalAction_UIEnable>& type) {
    type.Base<ActionBase>()
        .Field("Target", &UniversalAction_UIEnable::Target)
        .Field("EnableTarget", &UniversalAction_UIEnable::EnableTarget);
}

void UniversalAction_UIEnable::Awake() {
    ActionBase::Awake();
    if (!Target) Target = &Owner();
}

void UniversalAction_UIEnable::TriggerOnFire() {
    if (!Target) return;
    if (CanvasGroup* group = Target->Get<CanvasGroup>()) return group->SetInteractable(EnableTarget);
    const std::vector<Selectable*> controls = Target->GetAllInChildren<Selectable>(true);
    if (controls.empty()) return Target->SetActive(EnableTarget);
    for (Selectable* control : controls) control->SetInteractable(EnableTarget);
}

void UniversalAction_HideCurrentHint::Describe(TypeBuilder<UniversalAction_HideCurrentHint>& type) {
    type.Base<ActionBase>().Field("_manager", &UniversalAction_HideCurrentHint::_manager);
}

void UniversalAction_HideCurrentHint::TriggerOnFire() {
    if (_manager) _manager->HideHint();
}

void BattleAction_ShootMyMob::Describe(TypeBuilder<BattleAction_ShootMyMob>& type) {
    type.Base<ActionBase>()
        .Field("Damage", &BattleAction_ShootMyMob::Damage)
        .Field("DamagePercent", &BattleAction_ShootMyMob::DamagePercent);
}

void BattleAction_ShootMyMob::TriggerOnFire() {
    HitLocalCharacter(Damage, DamagePercent);
}

}  // namespace pve
