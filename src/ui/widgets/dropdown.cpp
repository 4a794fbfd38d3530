/*
 * Keeps a list of option keys and the index of the chosen one, and offers both to bindings.
 * Options() makes a row for each key, and a click on a row goes through SetValue, which limits the
 * index, hides the list, rebinds and signals last.
 */
#include "ui/widgets/dropdown.h"

#include "engine/canvas/text/text.h"
#include "engine/types/type_builder.h"
#include "ui/binding/data_store.h"

namespace ui {

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_options", &Dropdown::_options)
        .Field("_list", &Dropdown::_list)
        .Bindable("Value", &Dropdown::Value, &Dropdown::SetValue)
        .Bindable("Caption", &Dropdown::Caption)
        .Bindable("IsOpen", &Dropdown::IsOpen)
        .Bindable("Options", &Dropdown::Options)
        .Callable("Toggle", &Dropdown::Toggle);
}

void Dropdown::SetValue(int value) {
    // With 3 options, 7 becomes 2 and -1 becomes 0. No options is a case of its own, because
    // std::clamp is undefined when its upper bound, here -1, is below its lower one.
    value = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    const bool changed = value != _value;
    _value = value;
    // This comes before the test for a change, so picking the option that is already chosen closes
    // the list too.
    if (_list) _list->SetActive(false);
    RebindAll();
    if (changed) OnValueChanged(_value);
}

std::string Dropdown::Caption() const {
    return _options.empty() ? std::string() : _options.at(_value);
}

std::string Dropdown::SelectedText() const {
    // Caption() hands out the bare key, while this passes it through the localizer.
    return _options.empty() ? std::string() : Text::Localizer()(_options.at(_value));
}

void Dropdown::Toggle() {
    if (!_list) return;
    _list->SetActive(!_list->ActiveSelf());
    MakeBindReadyAndRebindAll();
}

Collection Dropdown::Options() {
    std::vector<int> indexes(_options.size());
    for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
    return Collection::Of<BindableDataStore>(indexes, [this](BindableDataStore& row, int index) {
        row.SetValue("Name", _options.at(index));
        row.SetValue("IsSelected", index == _value);
        row.Click = {this, [this, index](BindableDataStore&) { SetValue(index); }};
    });
}

}  // namespace ui
