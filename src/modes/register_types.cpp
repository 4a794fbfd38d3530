/*
 * Registers the flag component with the given registry and the modes' systems with the
 * bootstrapper, in five groups that run from hit records to clean-up.
 */
#include "modes/register_types.h"

#include "core/entities/bootstrapper.h"
#include "engine/types/type_builder.h"
#include "modes/machine/mode_systems.h"
#include "modes/rules/clean_up_systems.h"
#include "modes/rules/death_systems.h"
#include "modes/rules/score_systems.h"
#include "modes/rules/session_stats_system.h"
#include "modes/rules/spawn_mob_system.h"
#include "modes/rules/state_systems.h"
#include "modes/seats/replace_leavers_system.h"
#include "modes/session/flag_point.h"

namespace modes {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<FlagPoint>();

    // In the order in which they run.
    ECSBootstrapper::Register<GM_MobHitRecordsSystem, SessionStatsSystem, ReplaceLeaversSystem,
                              GM_UpdateMobStateSystem>();
    ECSBootstrapper::Register<GM_DistributeScoresOfKiller, GM_MobDeathHandler, GM_HandleScoreTimes>();
    // All seven systems of mode_systems.h are listed here, after the score and death systems whose
    // work their end checks may read, and before the removal of dead mobs. A new mode's system
    // needs an entry too.
    ECSBootstrapper::Register<DMGameModeSystem, TDMGameModeSystem, DuelGameModeSystem, LastStandGameModeSystem,
                              PveSimpleGameModeSystem, RoyalSandboxGameModeSystem, PveShootTargetsGameModeSystem>();
    ECSBootstrapper::Register<GM_SpawnMob, GM_UpdateNpcStateSystem, GM_DistributeDamageScoresOfMob>();
    ECSBootstrapper::Register<GM_RemoveDeadMobs, CleanUpSystem, CleanUpInputSystem>();
}

}  // namespace modes
