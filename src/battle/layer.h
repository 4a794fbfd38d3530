#pragma once

#include "services/layer.h"

namespace modes {}
namespace battle_protocol {}

/// The battle simulation.
namespace battle {
using namespace services;
using namespace modes;
using namespace battle_protocol;
}  // namespace battle
