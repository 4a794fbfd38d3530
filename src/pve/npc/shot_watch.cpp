/*
 * Several spawn events in one update still add only one to the count.
 */
#include "pve/npc/shot_watch.h"

#include "battle/projectiles/projectile_data.h"

namespace pve {

void ShotWatchSystem::OnUpdateProfiled() {
    if (!GetEntityQuery<ProjectileSpawnEvent>().IsEmpty()) ++_shotTicks;
}

}  // namespace pve
