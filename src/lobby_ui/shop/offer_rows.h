#pragma once

// The shop's offers as other windows list them: shop cards (ShopItemViewModel) with their clocks. A click on a free
// bundle takes it when it is free now; any other click leads to the shop on its special offers. `window` is rebound
// when a bundle has been taken and when an offer's time is over.

#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// The running offers that the player can buy.
Collection SpecialOfferRows(UIWindow& window);
/// The bundles that are free from time to time.
Collection FreeBundleRows(UIWindow& window);

}  // namespace lobby_ui
