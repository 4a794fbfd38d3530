#include "pve/npc/mission_server.h"

#include "battle/hit_boxes/mob_actor.h"
#include "battle/map/map.h"
#include "battle/world/entities_world.h"

namespace pve::MissionServer {
namespace {

MobId PlayerMob() {
    return {kSessionId, 0};
}

MobActor* FindPlayerActor() {
    auto* actor = dynamic_cast<MobActor*>(Map::Current().Physics().Find(PlayerMob()));
    return actor && actor->Exists() ? actor : nullptr;
}

}  // namespace

SafeEntityManager Manager() {
    return EntitiesWorld::GetEntityManager(kSessionId);
}

Entity TwinOf(MobId clientNpc) {
    return clientNpc.IsNull() ? Entity::Null : EntitiesWorld::GetNpcFromId(MobId(kSessionId, clientNpc.Mob()));
}

bool HasPlayer() {
    // A player who has fallen keeps his mob until the mission is over, but no longer his hit boxes.
    return !EntitiesWorld::GetMobFromId(PlayerMob()).IsNull() && FindPlayerActor();
}

MobActor& PlayerActor() {
    MobActor* actor = FindPlayerActor();
    if (!actor) throw std::runtime_error("The player has no hit boxes");
    actor->Update();
    return *actor;
}

Vec3 PlayerHead() {
    return PlayerActor().Head->Position();
}

}  // namespace pve::MissionServer
