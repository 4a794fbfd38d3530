#pragma once

#include "lobby_ui/layer.h"

namespace lobby_ui {

/// The sections of the shop.
enum class EShopGroup : uint8_t { SpecialOffers, Arsenal, Skins, Consumables, Hard, Soft };

}  // namespace lobby_ui
