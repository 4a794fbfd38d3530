#pragma once

#include "net/layer.h"

/// Windows, data binding and widgets.
namespace ui {
using namespace net;
using net::Game;
}  // namespace ui
