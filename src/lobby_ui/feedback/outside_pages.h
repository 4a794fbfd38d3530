#pragma once

#include "lobby_ui/layer.h"

namespace lobby_ui {

/// Which of the makers' games a popup speaks of, for the layouts that differ by game: this one.
inline constexpr int kProduct = 1;

/// The deployment setting with the address of the game's page in a store.
inline constexpr std::string_view kStorePageSetting = "STORE_PAGE_URL";

/// Whether that deployment setting holds a web address.
bool HasOutsidePage(std::string_view setting);
/// Opens it in the system's browser; does nothing without an address.
void OpenOutsidePage(std::string_view setting);
/// The same for an address itself; does nothing for what is not a web address.
void OpenOutsideAddress(std::string address);

}  // namespace lobby_ui
