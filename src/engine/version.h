#pragma once

#include "engine/basics.h"

namespace engine {

/// The project's version, as "major.minor.patch".
std::string_view Version();

}  // namespace engine
