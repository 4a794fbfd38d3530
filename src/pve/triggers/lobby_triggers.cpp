/*
 * Turns lobby state into trigger firings, by polling the profile cache or a window in Update, or
 * on being enabled, on a click or on a timer. What is decided here is a request: Fire still
 * applies the checks of the trigger base, so a condition that holds for many frames may fire once.
 * Counts and times that must outlive the scene are kept in Prefs. DoNotUseTrigger owns the timing
 * loop, which its subclasses reset through InUse or Used.
 */
#include "pve/triggers/lobby_triggers.h"

#include "engine/log.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "net/game/game.h"
#include "pve/triggers/button_watch.h"
#include "ui/windows/ui_window.h"

namespace pve {
namespace {

bool HasName() {
    return !Game::ProfileCache().Info().Name.empty();
}

bool Owns(gamedata::EntityType weapon) {
    return Game::ProfileCache().Arsenal().WeaponExists(weapon.Element());
}

}  // namespace

void ChangeWindowTrigger::Describe(TypeBuilder<ChangeWindowTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("From", &ChangeWindowTrigger::From).Field("To", &ChangeWindowTrigger::To);
}

// From is tested first, so with both windows open nothing fires until From closes. An update that
// finds neither open drops the memory of From, and To opening later no longer counts.
void ChangeWindowTrigger::Update() {
    if (From && From->IsOpened()) {
        _fromWasOpened = true;
    } else if (To && To->IsOpened() && _fromWasOpened) {
        Fire();
    } else {
        _fromWasOpened = false;
    }
}

void FirstTimeOpenWindowTrigger::Describe(TypeBuilder<FirstTimeOpenWindowTrigger>& type) {
    type.Base<MatchTriggerBase>();
}

void FirstTimeOpenWindowTrigger::Awake() {
    IsOneTimeOnScene = true;
    _myWindow = Owner().GetInParent<UIWindow>();
    if (!_myWindow) {
        EngineLog::Error("There is no window to trigger!");
        SetEnabled(false);
    } else if (Prefs::GetInt(TriggerKey("window_state")) == 1) {
        SetEnabled(false);
    }
}

void FirstTimeOpenWindowTrigger::Update() {
    // A window opened before the player has a name is not used up: no mark is written, and the
    // test goes on until there is a name.
    if (!_myWindow || !_myWindow->IsOpened() || !HasName()) return;
    Fire();
    Prefs::SetInt(TriggerKey("window_state"), 1);
}

void GetWeaponTrigger::Describe(TypeBuilder<GetWeaponTrigger>& type) {
    type.Base<MatchTriggerBase>()
        .Field("Weapon", &GetWeaponTrigger::Weapon)
        .Field("CheckWeaponPresent", &GetWeaponTrigger::CheckWeaponPresent);
}

void GetWeaponTrigger::Update() {
    if (Owns(Weapon) == CheckWeaponPresent) Fire();
}

void GetWeaponUpgradeTrigger::Describe(TypeBuilder<GetWeaponUpgradeTrigger>& type) {
    type.Base<MatchTriggerBase>()
        .Field("Weapon", &GetWeaponUpgradeTrigger::Weapon)
        .Field("CheckUpgradePresent", &GetWeaponUpgradeTrigger::CheckUpgradePresent);
}

void GetWeaponUpgradeTrigger::Update() {
    // Without the weapon nothing fires in either mode, so a false CheckUpgradePresent means owned
    // but not upgraded.
    if (Weapon.IsNone() || Weapon.Element() == 0 || !Owns(Weapon)) return;
    const WeaponItem item = Game::ProfileCache().Arsenal().GetWeaponItem(Weapon.Element());
    bool upgraded = false;
    for (const EWeaponModule module : {EWeaponModule::Scope, EWeaponModule::Trigger, EWeaponModule::Barrel,
                                       EWeaponModule::Magazine, EWeaponModule::Stock}) {
        upgraded |= item.GetModuleLevel(module) > 0;
    }
    if (upgraded == CheckUpgradePresent) Fire();
}

void MatchesPlayedCountTrigger::Describe(TypeBuilder<MatchesPlayedCountTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Count", &MatchesPlayedCountTrigger::Count);
}

void MatchesPlayedCountTrigger::Update() {
    if (Game::ProfileCache().Stats().MatchPlayed() < Count) return;
    // Set even if Fire is refused, because state composites read StateOn and not the firing.
    StateOn = true;
    Fire();
}

void OpenWindowTrigger::Describe(TypeBuilder<OpenWindowTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("FireOnOpenCount", &OpenWindowTrigger::FireOnOpenCount);
}

void OpenWindowTrigger::OnEnable() {
    // An enabling refused here does not count as an opening either, since the counter is written
    // further down.
    if (!HasName() || !CheckFire()) return;
    const std::string key = TriggerCounterKey();
    const uint32_t opening = static_cast<uint32_t>(Prefs::GetInt(key)) + 1;
    // With FireOnOpenCount 3 and 2 stored, this is opening 3 and both modes qualify; with 5 stored
    // it is opening 6, which qualifies only in the repeating mode. The test against 0 comes first
    // because a remainder by 0 is undefined.
    const bool qualifies =
        FireOnOpenCount != 0 && (IsOneTimeOnScene ? opening == FireOnOpenCount : opening % FireOnOpenCount == 0);
    if (qualifies) Spawn(FireNextFrame());
    Prefs::SetInt(key, static_cast<int32_t>(opening));
}

Task<> OpenWindowTrigger::FireNextFrame() {
    // Subscribers run a frame after the enabling, and Fire makes its checks again then.
    co_await NextFrame();
    Fire();
}

void PressButtonTrigger::Describe(TypeBuilder<PressButtonTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Button", &PressButtonTrigger::Button);
}

void PressButtonTrigger::Awake() {
    ButtonWatch::Find(*this, Button);
}

void PressButtonTrigger::OnEnable() {
    ButtonWatch::Listen(Button, this, &PressButtonTrigger::Pressed);
}

void PressButtonTrigger::OnDisable() {
    MatchTriggerBase::OnDisable();
    ButtonWatch::Stop(Button, this);
}

void DoNotUseTrigger::Describe(TypeBuilder<DoNotUseTrigger>& type) {
    type.Base<MatchTriggerBase>().Field("Time", &DoNotUseTrigger::UnusedSeconds);
}

uint32_t DoNotUseTrigger::PlayTime() {
    return Game::ProfileCache().Stats().WastedTimeInGame();
}

void DoNotUseTrigger::OnEnable() {
    const std::string key = TriggerKey("time_in_game");
    // A stored time carries the wait over from when the trigger was last on; without one the wait
    // starts now.
    _lastOpenedGameTime = Prefs::HasKey(key) ? static_cast<uint32_t>(Prefs::GetInt(key)) : PlayTime();
    Spawn(CheckEverySecond(_check.Renew()));
}

void DoNotUseTrigger::OnDisable() {
    MatchTriggerBase::OnDisable();
    _check.Cancel();
    Prefs::SetInt(TriggerKey("time_in_game"), static_cast<int32_t>(_lastOpenedGameTime));
}

Task<> DoNotUseTrigger::CheckEverySecond(CancellationToken token) {
    // With the last use at 1000 and UnusedSeconds 300, a play time of 1300 does nothing and 1301
    // fires. Used then moves the start to 1301, even if Fire was refused, so the next request
    // needs more than 300 further seconds.
    while (!token.IsCancelled()) {
        // A stored time past the play time (left by another profile on this device) would wrap round and fire at once.
        if (InUse()) {
            Used();
        } else if (const uint32_t now = PlayTime();
                   now > _lastOpenedGameTime && now - _lastOpenedGameTime > UnusedSeconds) {
            Fire();
            Used();
        }
        co_await engine::Delay(kCheckPeriod);
    }
}

void DoNotOpenWindowTrigger::Describe(TypeBuilder<DoNotOpenWindowTrigger>& type) {
    type.Base<DoNotUseTrigger>().Field("Window", &DoNotOpenWindowTrigger::Window);
}

void DoNotOpenWindowTrigger::Awake() {
    if (!Window) EngineLog::Error("There is no window for trigger " + Owner().Name());
}

bool DoNotOpenWindowTrigger::InUse() const {
    return Window && Window->IsOpened();
}

void DoNotPressButtonTrigger::Describe(TypeBuilder<DoNotPressButtonTrigger>& type) {
    type.Base<DoNotUseTrigger>().Field("Button", &DoNotPressButtonTrigger::Button);
}

void DoNotPressButtonTrigger::Awake() {
    if (!Button) EngineLog::Error("There is no button for trigger " + Owner().Name());
}

void DoNotPressButtonTrigger::OnEnable() {
    // The base goes first: it loads the stored time, which would otherwise overwrite one set by a
    // press.
    DoNotUseTrigger::OnEnable();
    // Used is declared in DoNotUseTrigger, so the pointer to it has that class's type and the
    // template argument names it.
    ButtonWatch::Listen<DoNotUseTrigger>(Button, this, &DoNotPressButtonTrigger::Used);
}

void DoNotPressButtonTrigger::OnDisable() {
    DoNotUseTrigger::OnDisable();
    ButtonWatch::Stop(Button, this);
}

}  // namespace pve
