#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"

namespace lobby_ui {

/// A drop-down panel with a switch for each flag of a set.
class DropdownFlags final : public APropertyBindableBehaviour {
public:
    struct Request {
        uint8_t OfferedFlags = 0;
        uint8_t Value = 0;
        Callback<uint8_t> OnValueChanged;
        /// When the panel closes.
        Callback<> OnFilterApply;
        /// A flag's name and icon.
        std::function<std::pair<std::string, Sprite>(uint8_t)> GetWidgetData;
    };

    static void Describe(TypeBuilder<DropdownFlags>& type);

    void Show(Request request);
    void Hide();

private:
    Collection Flags();
    void Toggle(uint8_t flag);

    Handle<Object> _dropDown;
    Request _request;
};

}  // namespace lobby_ui
