/*
 * Walks all players on each update and creates a bot in place of a human-controlled one who has
 * left or has sent no input for too long; finishers are passed over.
 */
#include "modes/seats/replace_leavers_system.h"

#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "engine/random.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"

namespace modes {

void ReplaceLeaversSystem::OnUpdateProfiled() {
    World().ForEach<PlayerData>([this](PlayerData& player) { CheckPlayer(player); });
}

void ReplaceLeaversSystem::CheckPlayer(PlayerData& player) {
    if (!player.IsHumanControlled() || player.IsFinisher()) return;
    // A leaver is replaced at once, a silent player only after more than 40 seconds.
    if (!player.IsLeaver() && ElapsedTime() - player.LastInputTime <= ReplaceByBotTimeout) return;

    const int botIndex = Random::Range(0, static_cast<int>(Game::Info().Bots().Types().size()));
    EntitiesWorld::CreateBot(EntityManager(), botIndex, player);
    Debug::Log("[ReplaceLeaversSystem] - CheckPlayer: created bot level {0} for disconnected player", player.Level);
}

}  // namespace modes
