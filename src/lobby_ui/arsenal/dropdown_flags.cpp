#include "lobby_ui/arsenal/dropdown_flags.h"

#include "engine/types/type_builder.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

void DropdownFlags::Describe(TypeBuilder<DropdownFlags>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_dropDown", &DropdownFlags::_dropDown)
        .Bindable("Flags", &DropdownFlags::Flags)
        .Callable("Hide", &DropdownFlags::Hide);
}

void DropdownFlags::Show(Request request) {
    _request = std::move(request);
    _dropDown->SetActive(true);
    MakeBindReadyAndRebindAll();
}

void DropdownFlags::Hide() {
    _dropDown->SetActive(false);
    _request.OnFilterApply();
}

Collection DropdownFlags::Flags() {
    std::vector<uint8_t> flags;
    for (unsigned flag = 1; flag <= _request.OfferedFlags; flag <<= 1) {
        if (_request.OfferedFlags & flag) flags.push_back(static_cast<uint8_t>(flag));
    }
    return Collection::Of<BindableDataStore>(flags, [this](BindableDataStore& row, uint8_t flag) {
        const auto [name, icon] = _request.GetWidgetData(flag);
        row.SetValue("Name", name);
        row.SetValue("Icon", icon);
        row.SetValue("Value", flag);
        row.SetValue("IsOn", (_request.Value & flag) != 0);
        row.SetValue("IsTopOfColumn", flag == 1);
        row.Click = {this, [this, flag](BindableDataStore&) { Toggle(flag); }};
    });
}

void DropdownFlags::Toggle(uint8_t flag) {
    _request.Value ^= flag;
    _request.OnValueChanged(_request.Value);
    RebindProperty("Flags");
}

}  // namespace lobby_ui
