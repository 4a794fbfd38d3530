#pragma once

#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"

namespace ui {

/// A drop-down list: a field that shows the chosen option and, when pressed, opens the list of options below it.
/// Choosing one closes the list.
class Dropdown final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    int Value() const { return _value; }
    void SetValue(int value);
    /// The chosen option's text as the list shows it; empty when there are no options.
    std::string SelectedText() const;
    bool IsOpen() const { return _list && _list->ActiveSelf(); }
    void Toggle();

    Signal<int> OnValueChanged;

private:
    Collection Options();
    std::string Caption() const;

    std::vector<std::string> _options;  // text keys
    Handle<Object> _list;
    int _value = 0;
};

}  // namespace ui
