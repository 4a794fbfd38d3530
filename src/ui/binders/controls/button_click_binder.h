#pragma once

#include "ui/binding/call_binder.h"

namespace ui {

/// Calls its command when its object's button is clicked, but not just after the button appeared, nor twice in haste.
class ButtonClickBinder final : public CallBinder {
public:
    static void Describe(TypeBuilder<ButtonClickBinder>& type);
    /// Fires for every accepted click, with the button's nice name.
    static Signal<const std::string&>& ButtonClickActionHook();
    /// "Play" for PlayButton, and for an object named Button its parent's nice name.
    static std::string GetButtonNiceName(const Object& button);

    void Awake() override;
    void OnEnable() override { _enableTime = Now(); }

    float EnableClickDelay = 0.2f;
    float ReclickTimeout = 0.5f;
    /// Only a second click within the time-out counts.
    bool DoubleClickMode = false;

private:
    void Do();
    float Now() const { return _isUnscaledTime ? Time::UnscaledNow() : Time::Now(); }

    // On the game's clock a paused game, whose time stands still, would take one click of each button and then none
    // until play went on; the screens' buttons count on the unscaled clock.
    bool _isUnscaledTime = false;
    float _enableTime = 0;
    float _lastClickTime = -kInfinity;
};

}  // namespace ui
