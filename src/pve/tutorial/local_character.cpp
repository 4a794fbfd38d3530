/*
 * Finds the local player's entities and components anew on each call and keeps nothing between
 * calls. The client look-ups form a chain: the world view gives the player, the player gives the
 * mob, and the mob gives its components, so a gap at one link comes out of the later ones as null.
 * Server() walks the other side of the same battle and returns its parts together or not at all.
 * Callers test the result and look it up again in a later frame rather than store it.
 */
#include "pve/tutorial/local_character.h"

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "engine/scene/scene.h"
#include "modes/session/game_mode_data.h"
#include "scene/world/game_world_view.h"

namespace pve::LocalCharacter {
namespace {

SafeEntityManager ClientManager() {
    const GameWorldView* world = GameWorldView::Current();
    return world ? world->ClientEntityManager() : SafeEntityManager();
}

template <class T>
T* OfMob() {
    const SafeEntityManager manager = ClientManager();
    const Entity mob = Mob();
    return manager.IsValid() && !mob.IsNull() ? manager.TryGetComponent<T>(mob) : nullptr;
}

bool IsAtHand(uint32_t count, const TemporaryBuff& state) {
    return count > 0 && !state.IsActive() && !state.IsCooldown();
}

}  // namespace

Entity Player() {
    const GameWorldView* world = GameWorldView::Current();
    return world && world->LocalSessionExists() ? world->LocalPlayer() : Entity();
}

PlayerData* PlayerRecord() {
    const SafeEntityManager manager = ClientManager();
    const Entity player = Player();
    return manager.IsValid() && !player.IsNull() ? manager.TryGetComponent<PlayerData>(player) : nullptr;
}

Entity Mob() {
    const Entity player = Player();
    return player.IsNull() ? Entity() : EntitiesWorld::GetMobFromPlayer(player);
}

MobData* Data() {
    return OfMob<MobData>();
}

MoveData* Move() {
    return OfMob<MoveData>();
}

ConsumablesData* Consumables() {
    const SafeEntityManager manager = ClientManager();
    const Entity player = Player();
    return manager.IsValid() && !player.IsNull() ? manager.TryGetComponent<ConsumablesData>(player) : nullptr;
}

bool HasMedkitAtHand() {
    const ConsumablesData* consumables = Consumables();
    return consumables && IsAtHand(consumables->MedkitCount(), consumables->MedikitState);
}

bool HasDroneAtHand() {
    const ConsumablesData* consumables = Consumables();
    return consumables && IsAtHand(consumables->DronesCount(), consumables->DroneState);
}

std::optional<float> ZoomShare() {
    const MobData* mob = Data();
    // Also guards the division below. A Zoom of 3 with a maximum of 4 gives a share of 0.75.
    if (!mob || mob->Stats.ZoomMax() <= 0) return std::nullopt;
    return mob->Zoom / mob->Stats.ZoomMax();
}

const GameModeData* Game() {
    const GameWorldView* world = GameWorldView::Current();
    return world && world->LocalSessionExists() ? &world->LocalGame() : nullptr;
}

std::optional<ServerSide> Server() {
    const GameWorldView* world = GameWorldView::Current();
    if (!world || !world->LocalSessionExists()) return std::nullopt;
    ServerSide side{.Manager = world->ServerEntityManager()};
    if (!side.Manager.IsValid()) return std::nullopt;
    side.Session = EntitiesWorld::TryGetGameSession(world->LocalGame().ServerSessionId());
    if (!side.Session) return std::nullopt;
    // The server's session has an id of its own, so the player's id is rebuilt from that id and
    // the local player's number; the client's id as it stands belongs to the client's session.
    side.Player = PlayerId(side.Session->SessionId(), world->LocalPlayerId().Player());
    side.Mob = EntitiesWorld::GetMobFromId(MobId(side.Player));
    side.Data = side.Mob.IsNull() ? nullptr : side.Manager.TryGetComponent<MobData>(side.Mob);
    // A null mob and a mob without MobData both end here, so a returned ServerSide has a non-null
    // Session and Data, which callers use without a check.
    if (!side.Data) return std::nullopt;
    return side;
}

}  // namespace pve::LocalCharacter
