#include "pve/npc/mission_server.h"

#include "battle/hit_boxes/mob_actor.h"
#include "battle/map/map.h"
#include "battle/world/entities_world.h"

namespace pve::MissionServer {
namespace {

MobId PlayerMob() {
    return {kSessionId, 0};
}

}  // namespace

SafeEntityManager Manager() {
    return EntitiesWorld::GetEntityManager(kSessionId);
}

Entity TwinOf(MobId clientNpc) {
    return clientNpc.IsNull() ? Entity::Null : EntitiesWorld::GetNpcFromId(MobId(kSessionId, clientNpc.Mob()));
}

bool HasPlayer() {
    return !EntitiesWorld::GetMobFromId(PlayerMob()).IsNull();
}

MobActor& PlayerActor() {
    auto* actor = dynamic_cast<MobActor*>(Map::Current().Physics().Find(PlayerMob()));
    if (!actor || !actor->Exists()) throw std::runtime_error("The player has no hit boxes");
    actor->Update();
    return *actor;
}

Vec3 PlayerHead() {
    return PlayerActor().Head->Position();
}

}  // namespace pve::MissionServer
