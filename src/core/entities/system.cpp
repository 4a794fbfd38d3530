/*
 * Points the entity operations at a system's own world while its guarded frame work runs.
 */
#include "core/entities/system.h"

#include "engine/frame/time.h"
#include "engine/log.h"

namespace core {

float QuarnComponentSystem::UnscaledTime() const {
    return Time::UnscaledNow();
}

void QuarnComponentSystem::OnUpdate() {
    const EntityScope scope(World());
    Guarded(Name(), [&] { OnUpdateProfiled(); });
}

}  // namespace core
