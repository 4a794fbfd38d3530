/*
 * Declares the call that registers the reward and shop types.
 */
#pragma once

#include "lobby_ui/layer.h"

namespace engine {
class TypeRegistry;
}

namespace lobby_ui {

void RegisterRewardTypes(TypeRegistry& registry);

}  // namespace lobby_ui
