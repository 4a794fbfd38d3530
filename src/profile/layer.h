#pragma once

#include "services/layer.h"

namespace lobby_service {}

/// The player profile, its stores and the controllers that change them.
namespace profile {
using namespace services;
using namespace lobby_service;
}  // namespace profile
