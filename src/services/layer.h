#pragma once

#include "core/layer.h"

/// Analytics, metrics and outside services.
namespace services {
using namespace core;
}  // namespace services
