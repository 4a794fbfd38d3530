#pragma once

#include "battle/layer.h"
#include "profile/layer.h"

/// Transports, the network manager and the top-level game object.
namespace net {
using namespace battle;
using namespace profile;
}  // namespace net
