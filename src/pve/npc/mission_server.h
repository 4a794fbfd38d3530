#pragma once

#include "battle/ids/mob_id.h"
#include "core/entities/safe_entity_manager.h"
#include "engine/math/math.h"
#include "pve/layer.h"

namespace battle {
class MobActor;
}

/// A mission's server runs inside the client, and its scripts reach into it.
namespace pve::MissionServer {

inline constexpr uint16_t kSessionId = 1;

/// Not valid until the server's world exists.
SafeEntityManager Manager();
/// The server's entity of the NPC that a client knows by that id, or the null entity.
Entity TwinOf(MobId clientNpc);

bool HasPlayer();
/// The player's hit boxes as they stand now. Throws when there are none.
MobActor& PlayerActor();
Vec3 PlayerHead();

}  // namespace pve::MissionServer
