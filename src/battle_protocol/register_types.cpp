/*
 * Hands the server's session sync system and the client's update system to the ECS bootstrapper in
 * one call.
 */
#include "battle_protocol/register_types.h"

#include "battle_protocol/client/client_update_system.h"
#include "battle_protocol/server/session_sync_system.h"
#include "core/entities/bootstrapper.h"

namespace battle_protocol {

void RegisterTypes(TypeRegistry&) {
    ECSBootstrapper::Register<SessionSyncSystem, ClientUpdateSystem>();
}

}  // namespace battle_protocol
