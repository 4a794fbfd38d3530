/*
 * Declares the function that adds the framework's components to a registry.
 */
#pragma once

#include "engine/register_types.h"
#include "framework/layer.h"

namespace framework {

void RegisterTypes(TypeRegistry& registry);

}  // namespace framework
