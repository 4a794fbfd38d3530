#pragma once

#include "engine/register_types.h"
#include "gamedata/layer.h"

namespace gamedata {

/// Makes the localization components known to scene files.
void RegisterTypes(TypeRegistry& registry);

}  // namespace gamedata
