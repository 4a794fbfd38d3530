/*
 * Edits a byte of flags through a panel of switches. Show stores the value and callbacks, then
 * builds the switches; each click changes the stored byte and reports it at once, while Hide
 * closes the panel and signals that the choice is to be applied. Show has to run first, since the
 * other steps use what it stores.
 */
#include "lobby_ui/arsenal/dropdown_flags.h"

#include "engine/types/meta_type.h"
#include "engine/types/type_builder.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

void DropdownFlags::Describe(TypeBuilder<DropdownFlags>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_dropDown", &DropdownFlags::_dropDown)
        .Field("_content", &DropdownFlags::_content)
        .Field("_itemPrefab", &DropdownFlags::_itemPrefab)
        .Callable("Hide", &DropdownFlags::Hide);
}

void DropdownFlags::Show(const MetaType& enumType, uint8_t curValue, uint8_t excludeFilters,
                         Callback<uint8_t> onValueChanged, Callback<> onFilterApply, WidgetData getWidgetData) {
    _enumType = &enumType;
    // Excluded bits are not masked out, so they stay in the value that is reported back unless a
    // combined flag clears them.
    _value = curValue;
    _excludeFilters = excludeFilters;
    _onValueChanged = std::move(onValueChanged);
    _onFilterApply = std::move(onFilterApply);
    _getWidgetData = std::move(getWidgetData);

    std::vector<uint8_t> flags;
    for (const MetaEnumerator& enumerator : _enumType->Enumerators) {
        const auto flag = static_cast<uint8_t>(enumerator.Value);
        // With 4 excluded, flag 4 is dropped but a combined 6 stays, as bit 2 is left. A zero flag
        // is always dropped.
        if ((flag & ~_excludeFilters) != 0) flags.push_back(flag);
    }
    std::ranges::sort(flags);
    AnItemsPanel::RefillItems<BindableDataStore>(
        _content.Get(), _itemPrefab, flags, [this](BindableDataStore& widget, uint8_t flag) {
            const auto [name, icon] = _getWidgetData ? _getWidgetData(flag) : std::pair<std::string, Sprite>();
            widget.SetValue("Name", name);
            widget.SetValue("Icon", icon);
            widget.SetValue("Value", flag);
            // Has to follow the "Value" entry, which it reads back.
            SetUpToggle(widget);
            widget.SetValue("IsTopOfColumn", flag == 1);
            widget.Click = {this, [this](BindableDataStore& clicked) { Toggle(clicked); }};
        });
    _dropDown->SetActive(true);
    MakeBindReadyAndRebindAll();
}

void DropdownFlags::Hide() {
    _dropDown->SetActive(false);
    _onFilterApply();
}

void DropdownFlags::SetUpToggle(BindableDataStore& widget) const {
    const auto flag = static_cast<uint8_t>(widget.GetInt("Value"));
    // A combined flag is on only when all its bits are set: flag 6 with value 2 leaves 4, so it is
    // off.
    widget.SetValue("IsOn", (flag & ~_value) == 0);
}

void DropdownFlags::Toggle(BindableDataStore& widget) {
    const auto flag = static_cast<uint8_t>(widget.GetInt("Value"));
    if (widget.GetBoolean("IsOn")) {
        // Clears each bit of the flag: value 7 without flag 6 becomes 1.
        _value &= static_cast<uint8_t>(~flag);
    } else {
        _value |= flag;
    }
    SetUpToggle(widget);
    widget.RebindAll();
    _onValueChanged(_value);
}

}  // namespace lobby_ui
