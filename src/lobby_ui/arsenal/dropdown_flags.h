#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace ui {
class BindableDataStore;
}

namespace lobby_ui {

/// A drop-down panel with a switch for each flag of a set.
class DropdownFlags final : public APropertyBindableBehaviour {
public:
    /// A flag's name and icon.
    using WidgetData = std::function<std::pair<std::string, Sprite>(uint8_t)>;

    static void Describe(TypeBuilder<DropdownFlags>& type);

    /// Refills the panel with a switch for each value of the enumeration that has a bit outside `excludeFilters`.
    void Show(const MetaType& enumType, uint8_t curValue, uint8_t excludeFilters, Callback<uint8_t> onValueChanged,
              Callback<> onFilterApply, WidgetData getWidgetData);
    void Hide();

private:
    void SetUpToggle(BindableDataStore& widget) const;
    void Toggle(BindableDataStore& widget);

    Handle<Object> _dropDown;
    Handle<Object> _content;     // parent of the switches
    ObjectTemplate _itemPrefab;  // one switch, a BindableDataStore
    Callback<uint8_t> _onValueChanged;
    Callback<> _onFilterApply;  // when the panel closes
    uint8_t _value = 0;
    uint8_t _excludeFilters = 0;
    const MetaType* _enumType = nullptr;
    WidgetData _getWidgetData;
};

}  // namespace lobby_ui
