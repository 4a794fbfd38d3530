#pragma once

#include "battle/layer.h"

/// Game modes, scoring and match results.
namespace modes {
using namespace battle;
}  // namespace modes
