#pragma once

#include "pve/triggers/trigger_base.h"

namespace engine {
class Button;
}
namespace ui {
class UIWindow;
}

namespace pve {

/// Fires when `To` opens after `From` was open.
class ChangeWindowTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<ChangeWindowTrigger>& type);
    void Update() override;

    Handle<UIWindow> From, To;

private:
    bool _fromWasOpened = false;
};

/// Fires the first time on this device that the window around it is open, once the player has a name.
class FirstTimeOpenWindowTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<FirstTimeOpenWindowTrigger>& type);
    void Awake() override;
    void Update() override;

private:
    Handle<UIWindow> _myWindow;
};

/// Fires while the player owns the weapon (or, unless `CheckWeaponPresent`, does not).
class GetWeaponTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<GetWeaponTrigger>& type);
    void Update() override;

    gamedata::EntityType Weapon;
    bool CheckWeaponPresent = false;
};

/// Fires while the owned weapon has an upgrade past its body (or, unless `CheckUpgradePresent`, has none).
class GetWeaponUpgradeTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<GetWeaponUpgradeTrigger>& type);
    void Update() override;

    gamedata::EntityType Weapon;
    bool CheckUpgradePresent = false;
};

/// Holds and fires once the player has played `Count` matches.
class MatchesPlayedCountTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<MatchesPlayedCountTrigger>& type);
    void Update() override;

    uint8_t Count = 0;
};

/// Fires at the nth opening of its window on this device, or at every nth without `IsOneTimeOnScene`.
class OpenWindowTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<OpenWindowTrigger>& type);
    void OnEnable() override;

    uint32_t FireOnOpenCount = 1;

private:
    Task<> FireNextFrame();
};

/// Fires when its button is clicked.
class PressButtonTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<PressButtonTrigger>& type);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<Button> Button;

private:
    void Pressed() { Fire(); }
};

/// Fires when something has gone unused for more than `UnusedSeconds` seconds of play, and again after as long. The
/// time of the last use is kept on the device while the trigger is off.
class DoNotUseTrigger : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<DoNotUseTrigger>& type);
    DoNotUseTrigger() { IsOneTimeOnScene = false; }  // it reminds again after as long
    void OnEnable() override;
    void OnDisable() override;

    uint32_t UnusedSeconds = 300;  // of play; "Time" in scenes

protected:
    static uint32_t PlayTime();
    virtual bool InUse() const { return false; }
    void Used() { _lastOpenedGameTime = PlayTime(); }

private:
    static constexpr float kCheckPeriod = 1;  // seconds

    Task<> CheckEverySecond(CancellationToken token);

    uint32_t _lastOpenedGameTime = 0;
    CancellationSource _check;
};

/// Fires when the window has not been open for long.
class DoNotOpenWindowTrigger final : public DoNotUseTrigger {
public:
    static void Describe(TypeBuilder<DoNotOpenWindowTrigger>& type);
    void Awake() override;

    Handle<UIWindow> Window;

protected:
    bool InUse() const override;
};

/// Fires when the button has not been pressed for long.
class DoNotPressButtonTrigger final : public DoNotUseTrigger {
public:
    static void Describe(TypeBuilder<DoNotPressButtonTrigger>& type);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<Button> Button;
};

}  // namespace pve
