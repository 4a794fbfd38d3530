/*
 * Makes the UI's component types known to the type registry and gives text labels their
 * translator. Single types are added here by name, while the binders come in families, each added
 * by its own function to the same registry.
 */
#include "ui/register_types.h"

#include "engine/canvas/text/text.h"
#include "engine/types/type_builder.h"
#include "gamedata/localization/localization_info.h"
#include "ui/binders/binder_families.h"
#include "ui/binding/collection_binder.h"
#include "ui/binding/data_store.h"
#include "ui/debug/debug_console.h"
#include "ui/gallery/widget_gallery.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/custom_grid_layout_group.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/widgets/dropdown.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/smart_slider.h"
#include "ui/widgets/tweens.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_manager.h"

namespace ui {

void RegisterTypes(TypeRegistry& registry) {
    // The current localization is fetched anew for each key rather than captured, so a lookup made
    // after it changes uses the new one. The localizer is shared by the whole Text class, not held
    // by the registry.
    Text::Localizer() = [](const std::string& key) { return LocalizationInfo::Current().GetString(key); };
    // AnItemsGridTab is the one tab class added here; its Describe names AnItemsTab as its base,
    // which in turn names ATab.
    registry.Add<BindableDataStore, DataStore, CollectionBinder, CollectionBinder_GroupContent>()
        .Add<UIManager, PlainWindow, UIWindowContentScaler, ChoosePopupView>()
        .Add<EmptyGraphic, AnItemsGridTab>()
        .Add<CustomScrollRect, IgnoreScrollRectCentring, SmartSlider, CustomGridLayoutGroup>()
        .Add<TweenColorAlpha, TweenPosition, TweenRectSize, TweenScale, ScalePulseAnim, Spin, ClickSound>()
        .Add<AlphaHitTestMinimumThreshold, LayoutWidthController, DragAndDropRect, SliderGradientFill>();
    registry.Add<WidgetGallery, DebugConsole, Dropdown>();
    RegisterTextBinders(registry);
    RegisterVisibilityBinders(registry);
    RegisterConditionBinders(registry);
    RegisterGraphicBinders(registry);
    RegisterTransformBinders(registry);
    RegisterSliderBinders(registry);
    RegisterControlBinders(registry);
    RegisterCommandBinders(registry);
    RegisterRebinders(registry);
}

}  // namespace ui
