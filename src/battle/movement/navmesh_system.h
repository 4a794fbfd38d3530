#pragma once

#include "battle/layer.h"
#include "battle/world/system_groups.h"
#include "engine/lifetime/handle.h"

namespace engine {
class NavMeshAgent;
}

namespace battle {

/// Says that the entity has been given an agent, and keeps a destroyed NPC until that agent is gone.
struct NavmeshMovementState {
    static constexpr bool kOutlivesEntity = true;
};

/// Walks the server's NPCs over the navigation mesh, each by an agent of its own.
class Movement_NavmeshSystem final : public QuarnComponentSystem {
public:
    using Group = MovementGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;

    /// Null for an entity that has none.
    Handle<NavMeshAgent> GetNavAgent(Entity entity) const;

protected:
    void OnUpdateProfiled() override;
    void OnDestroy() override;

private:
    void Spawn();
    void Move();
    void Destroy();

    std::unordered_map<Entity, Handle<NavMeshAgent>> _agents;
};

}  // namespace battle
