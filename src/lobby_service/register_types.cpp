/*
 * Adds Game to the type registry that the caller passes in.
 */
#include "lobby_service/register_types.h"

#include "engine/types/type_builder.h"
#include "lobby_service/host/game.h"

namespace lobby_service {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<Game>();
}

}  // namespace lobby_service
