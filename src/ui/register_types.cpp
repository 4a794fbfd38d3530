#include "ui/register_types.h"

#include "engine/types/type_builder.h"
#include "ui/binding/collection_binder.h"
#include "ui/binding/data_store.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/widgets/smart_slider.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_manager.h"

namespace ui {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<BindableDataStore, DataStore, CollectionBinder, CollectionBinder_GroupContent>()
        .Add<UIManager, PlainWindow, UIWindowContentScaler, ChoosePopupView>()
        .Add<EmptyGraphic, AnItemsGridTab>()
        .Add<CustomScrollRect, IgnoreScrollRectCentring, SmartSlider>();
}

}  // namespace ui
