/*
 * Runs each drone from its creation to its removal: it drops targets that moved or vanished, looks
 * for a new one when its rest is over, and marks those it holds. The drone keeps its own target
 * list and timers, while the marks go to the target mobs and to the owner's DroneTargets.
 */
#include "battle/buffs/buff_systems.h"
#include "battle/world/entities_world.h"
#include "engine/random.h"

namespace battle {
namespace {

void DropLostTargets(DroneData& drone) {
    // Goes backwards, so that removing an entry does not make the walk skip the next one.
    for (int i = drone.Targets.Count() - 1; i >= 0; --i) {
        const MobData* target = EntitiesWorld::TryGetMobData(drone.Targets[i]);
        if (target && target->States.MobState() == Mob::EState::Idle) continue;
        if (target) {
            Debug::Log("[DronesSystem] remove moving target {0}", drone.Targets[i]);
        } else {
            Debug::Log("[DronesSystem] remove destroyed target {0}", drone.Targets[i]);
        }
        drone.Targets.RemoveAt(i);
    }
}

void SearchForTarget(DroneData& drone, uint8_t ownerTeam) {
    // The list holds six: a design count above that would have a seventh written past its end.
    if (drone.NextSearchTimer > 0 || drone.Targets.Count() >= drone.MaxTargets || drone.Targets.IsFull()) return;
    const MobId target = DronesSystem::FindTarget(drone.Owner.SessionId(), ownerTeam, drone.Targets);
    // A failed search does not start a rest, so the drone tries again every tick until an enemy
    // stands still.
    if (target.IsNull()) return;
    Debug::Log("[DronesSystem] add target {0}", target);
    drone.AddTarget(target);
}

}  // namespace

DroneData::DroneData(PlayerId owner, uint8_t maxTargets, ByteMult minSearchTime, ByteMult maxSearchTime, float workTime)
    : Owner(owner),
      MaxTargets(maxTargets),
      MinSearchTime(minSearchTime),
      MaxSearchTime(maxSearchTime),
      TotalWorkTimer(workTime) {
    // A new drone rests first: with search times of 1 and 3 seconds, its first search comes after
    // 1 to 3 seconds.
    Rest();
}

void DroneData::AddTarget(MobId target) {
    Targets.Add(target);
    Rest();
}

void DroneData::Rest() {
    NextSearchTimer = Random::Range(float{MinSearchTime}, float{MaxSearchTime});
}

MobId DronesSystem::FindTarget(uint16_t sessionId, uint8_t ownerTeam, const StructList6<MobId>& targets) {
    // All who qualify are gathered before one is drawn, so the choice does not favour the mobs
    // that are listed first.
    StructList<MobId, EntitiesWorld::MobsCapacity> candidates;
    const auto manager = EntitiesWorld::GetEntityManager(sessionId);
    for (const Entity entity : EntitiesWorld::EnumerateMobs(sessionId)) {
        const auto& mob = manager.GetComponentData<MobData>(entity);
        if (mob.TeamId != ownerTeam && mob.States.MobState() == Mob::EState::Idle && CheckTarget(targets, mob.Id())) {
            candidates.Add(mob.Id());
        }
    }
    return candidates.empty() ? MobId::Null : candidates[Random::Range(0, candidates.Count())];
}

void DronesSystem::OnUpdateProfiled() {
    World().ForEach<DroneData>([this](Entity entity, DroneData& drone) {
        // A drone whose owner's mob is gone no end of its buff will reach: the next life starts with the buffs reset.
        MobData* owner = EntitiesWorld::TryGetMobData(drone.Owner);
        if (!owner || owner->Drone != entity) return World().DestroyEntity(entity);

        drone.TotalWorkTimer -= World().DeltaTime();
        if (drone.TotalWorkTimer < 0) return;  // its buff's end destroys it
        // Comes before the search, so a freed place can be filled in the same tick. The marking
        // below needs it too: it uses each target's mob without a null check, which holds only
        // once the vanished ones are gone.
        DropLostTargets(drone);
        drone.NextSearchTimer -= World().DeltaTime();
        SearchForTarget(drone, owner->TeamId);
        for (const MobId target : drone.Targets) {
            EntitiesWorld::TryGetMobData(target)->SetIsMarkedByDrone(true);
            owner->DroneTargets.Set(target.Mob(), true);
        }
    });
}

}  // namespace battle
