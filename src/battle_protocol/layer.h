#pragma once

#include "battle/layer.h"

/// The messages between a battle's server and its clients.
namespace battle_protocol {
using namespace battle;
}  // namespace battle_protocol
