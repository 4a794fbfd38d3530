/*
 * Decides when a last stand match is over by counting the players who still have lives, and
 * retires those who have none left. It replaces the base machine's end check, so it runs on each
 * loop step and hands spent players to FinishPlayer. If nobody has won yet, the base check still
 * applies the time limit.
 */
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "framework/log/debug.h"
#include "modes/machine/mode_systems.h"

namespace modes {

bool LastStandGameModeSystem::CheckSessionEnd(Entity sessionEntity, GameModeData& session) {
    const EntitiesWorld::Seats players = EntitiesWorld::EnumeratePlayers(session.SessionId());
    std::array<int, 2> standing{};  // of team 0, and of all others
    const PlayerData* survivor = nullptr;
    for (const Entity entity : players) {
        auto& player = GetComponent<PlayerData>(entity);
        if (player.IsFinisher()) continue;
        // With a LivesCount of 3 a player stands through two deaths and is out on the third.
        if (player.TotalDeaths < ModeData().LivesCount) {
            ++standing[player.TeamId != 0];
            survivor = &player;
            continue;
        }
        Debug::Log(
            "[LastStandGameModeSystem]-[CheckSessionEnd] Player ({0}) {1} spent out all lives and finished match",
            player.Id, player.NameString());
        FinishPlayer(entity, sessionEntity, session);
        player.SetIsFinisher(true);  // a leaver has no result left to store, but the seat's bot is out as well
    }

    // A lone seat has no opponent, so one player standing would not mean a win.
    if (players.Count() >= 2) {
        if (session.Mode() == EGameMode::TeamDeathMatchLastStand) {
            // In team mode an empty side is enough. Otherwise exactly one must stand, which also
            // guarantees that survivor is set; if none stands, the base check decides.
            if (standing[0] == 0 || standing[1] == 0) return true;
        } else if (standing[0] + standing[1] == 1) {
            Debug::Log(
                "[LastStandGameModeSystem]-[CheckSessionEnd] Player ({0}){1} was the last player in the match, winner",
                survivor->Id, survivor->NameString());
            return true;
        }
    }
    return GameModeSystem::CheckSessionEnd(sessionEntity, session);
}

}  // namespace modes
