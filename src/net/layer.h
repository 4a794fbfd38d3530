#pragma once

#include "battle/layer.h"
#include "profile/layer.h"

/// Transports, the network manager and the top-level game object.
namespace net {
using namespace battle;
using namespace profile;

// From here up, `Game` is this one and not that of a lower layer.
class Game;  // NOLINT(bugprone-forward-declaration-namespace)
}  // namespace net
