#pragma once

#include "battle/ids/player_id.h"
#include "core/entities/safe_entity_manager.h"
#include "pve/layer.h"

namespace battle {
class MobData;
class PlayerData;
class MoveData;
class ConsumablesData;
}  // namespace battle
namespace modes {
class GameModeData;
}

namespace pve {

/// The local player's character as the lesson scripts see it. Every look-up gives null while there is no battle,
/// no welcome from the server, or no living character.
namespace LocalCharacter {

Entity Player();
PlayerData* PlayerRecord();
Entity Mob();
MobData* Data();
MoveData* Move();
ConsumablesData* Consumables();
/// A medkit, or a drone, in stock and neither working nor cooling down, as the HUD shows it; the client hears of
/// counts only.
bool HasMedkitAtHand();
bool HasDroneAtHand();
/// Zoom as a share of the character's maximum; none without a character or a zoom.
std::optional<float> ZoomShare();
/// Whether the zoom share has reached `level`, from below when `greater`, else from above.
inline bool ZoomReaches(float share, float level, bool greater) {
    return greater ? share >= level : share <= level;
}
/// The client's game, or null.
const GameModeData* Game();

/// The server side of the local battle, when it runs in this process.
struct ServerSide {
    SafeEntityManager Manager;
    GameModeData* Session = nullptr;
    PlayerId Player;  // the local player's id in the server's session
    Entity Mob;
    MobData* Data = nullptr;
};
/// Empty unless both sessions and the server's character exist.
std::optional<ServerSide> Server();

}  // namespace LocalCharacter

}  // namespace pve
