#pragma once

#include "net/layer.h"

/// The start-up that both programs share, and the battle server's own. Nothing here knows of a screen.
namespace boot {
using namespace net;
using net::Game;
}  // namespace boot
