#pragma once

#include "net/layer.h"

/// The lobby's HTTP host.
namespace lobby_host {
using namespace net;
}  // namespace lobby_host
