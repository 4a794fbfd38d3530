#pragma once

#include "profile/layer.h"

/// Matches, match making and the lobby's messages.
namespace lobby_service {
using namespace profile;
}  // namespace lobby_service
