#include "pve/register_types.h"

#include "core/entities/bootstrapper.h"
#include "engine/types/type_builder.h"
#include "pve/mission/pve_game_prepare.h"
#include "pve/mission/zones.h"
#include "pve/npc/ai_actions.h"
#include "pve/npc/root_motion.h"
#include "pve/npc/shot_watch.h"

namespace pve {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<NpcView, NpcWeaponView, NpcItem, NpcBrain, RootMotionLocomotor, DefaultRootMotion>();
    registry.Add<GoToAnotherAction, AttackPlayerAction, MoveToShootPointAction, SearchPlayerAction, PanicAction,
                 PlayAnimationAction, PlayStateAction>();
    registry.Add<PveGamePrepare, GroupSpawner, KillZone, FleeZone>();
    ECSBootstrapper::Register<ShotWatchSystem>();
}

}  // namespace pve
