/*
 * Turns accepted clicks into a button's callbacks or a toggle's change of state, and keeps grouped
 * toggles exclusive. A toggle that goes on switches the group's others off through SetIsOn, so
 * those that were on report their change even when its own is silent. The group holds the list of
 * members, but Toggle::SetGroup edits it.
 */
#include "engine/canvas/controls/button.h"

#include "engine/types/type_builder.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::_onClick);
}

void Button::OnPointerClick(PointerEventData& event) {
    if (!Accepts(event)) return;
    _onClick();
    Clicked();
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("on", &Toggle::_on)
        .Field("group", &Toggle::_group)
        .Field("whenOn", &Toggle::_whenOn)
        .Field("whenOff", &Toggle::_whenOff);
}

void Toggle::SetIsOn(bool on) {
    if (_on == on) return;
    SetIsOnWithoutNotify(on);
    ValueChanged(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _on = on;
    if (_whenOn) _whenOn->SetActive(on);
    if (_whenOff) _whenOff->SetActive(!on);
    if (!on || !_group) return;
    // Walks a copy, since a ValueChanged listener may call SetGroup and alter the list.
    for (Toggle* other : std::vector(_group->_toggles)) {
        if (other && other != this) other->SetIsOn(false);
    }
}

ToggleGroup* Toggle::Group() const {
    return _group;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group) std::erase_if(_group->_toggles, [this](Toggle* member) { return !member || member == this; });
    _group = group;
    if (group) group->_toggles.emplace_back(this);
}

void Toggle::Awake() {
    // Looks redundant, but enters the toggle in the list of its authored group.
    SetGroup(_group);
    SetIsOnWithoutNotify(_on);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (Accepts(event) && (!_on || !_group || _group->_allowSwitchOff)) SetIsOn(!_on);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    const auto on =
        std::find_if(_toggles.begin(), _toggles.end(), [](Toggle* toggle) { return toggle && toggle->IsOn(); });
    return on == _toggles.end() ? nullptr : on->Get();
}

}  // namespace engine
