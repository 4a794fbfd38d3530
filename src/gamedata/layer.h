#pragma once

#include "framework/layer.h"

/// Design data, the records that all programs share, and their storages.
namespace gamedata {
using namespace framework;
}  // namespace gamedata
