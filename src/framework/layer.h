#pragma once

#include "engine/basics.h"

/// Messages, serializers, the logger and containers.
namespace framework {
using namespace engine;
}  // namespace framework
