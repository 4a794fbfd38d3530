/*
 * Adds four core types to the registry passed in, while the two async systems go to
 * ECSBootstrapper through a static call that bypasses that registry.
 */
#include "core/register_types.h"

#include "core/bundles/asset_refs.h"
#include "core/entities/async_systems.h"
#include "core/entities/bootstrapper.h"
#include "core/game/game_core.h"
#include "core/game/state_manager.h"
#include "core/notifications/notifications_manager.h"
#include "engine/types/type_builder.h"

namespace core {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<GameCoreOrvane, StateManager, GameNotificationsManager, ReferenceKeeper>();
    ECSBootstrapper::Register<AsyncReceive, AsyncSend>();
}

}  // namespace core
