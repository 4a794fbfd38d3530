#pragma once

#include "battle_protocol/layer.h"

namespace engine {
class TypeRegistry;
}

namespace battle_protocol {

/// Makes the systems that send and apply snapshots known.
void RegisterTypes(TypeRegistry& registry);

}  // namespace battle_protocol
