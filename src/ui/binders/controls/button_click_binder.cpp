/*
 * Turns clicks of the button on its own object into command calls, dropping those that come too
 * early or too close together. Awake connects Do to the button. A click must first outlast the
 * delay since OnEnable, then pass the time-out or the double-click test, before the hook and then
 * the command hear of it.
 */
#include "ui/binders/controls/button_click_binder.h"

#include "engine/canvas/controls/button.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace ui {

void ButtonClickBinder::Describe(TypeBuilder<ButtonClickBinder>& type) {
    type.Base<CallBinder>()
        .Field("EnableClickDelay", &ButtonClickBinder::EnableClickDelay)
        .Field("ReclickTimeout", &ButtonClickBinder::ReclickTimeout)
        .Field("DoubleClickMode", &ButtonClickBinder::DoubleClickMode)
        .Field("_isUnscaledTime", &ButtonClickBinder::_isUnscaledTime);
}

Signal<const std::string&>& ButtonClickBinder::ButtonClickActionHook() {
    struct Hook {
        Signal<const std::string&> Clicked;
    };
    return Service<Hook>().Clicked;
}

std::string ButtonClickBinder::GetButtonNiceName(const Object& button) {
    // Without a parent the climb ends, so a root named Button yields an empty name.
    if (EqualsIgnoreCase(button.Name(), "Button") && button.Parent()) return GetButtonNiceName(*button.Parent());
    return Replace(button.Name(), "Button", "");
}

void ButtonClickBinder::Awake() {
    if (auto* button = Owner().Get<Button>()) button->Clicked.Connect(this, &ButtonClickBinder::Do);
    CallBinder::Awake();
}

void ButtonClickBinder::Do() {
    if (Now() < _enableTime + EnableClickDelay) return;
    if (!DoubleClickMode) {
        // A dropped click does not move the mark: with 0.5, after a click at 10 one at 10.3 is
        // lost and one at 10.5 passes.
        if (Now() < _lastClickTime + ReclickTimeout) return;
        _lastClickTime = Now();
    } else if (Now() > _lastClickTime + ReclickTimeout) {
        _lastClickTime = Now();  // the first of a pair; later clicks within the time-out of this one count
        return;
    }
    ButtonClickActionHook().FireGuarded(GetButtonNiceName(Owner()));
    Call();
}

}  // namespace ui
