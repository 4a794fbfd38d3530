#pragma once

#include "gamedata/layer.h"

namespace gamedata::GdConstants {

/// The product a reward or a page is shown for; this game is the only one.
enum class EProduct : int32_t { VOMK = 1 };

}  // namespace gamedata::GdConstants
