/*
 * Sets up an NPC at full health and its place in the world.
 */
#include "battle/mobs/npc_data.h"

#include "gamedata/world/mob_info.h"

namespace battle {

NpcData::NpcData(MobId id, Entity session, uint16_t sessionId, uint16_t health, EMissionStatus status,
                 const NpcInfo& info)
    : Id(id),
      Session(session),
      Score(info.Score),
      Status(status),
      Health(health),
      HealthMax(health),
      HitRecords(sessionId) {}

// Only the yaw of the spawn rotation is kept, so Rotation() gives back an upright pose even for a
// tilted spawn point.
TransformData::TransformData(Vec3 spawnPoint, Quat spawnRotation)
    : Position(spawnPoint), BodyRotation(EulerAngles(spawnRotation).y) {}

Quat TransformData::Rotation() const {
    return Euler(0, BodyRotation, 0);
}

}  // namespace battle
