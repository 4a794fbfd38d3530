#pragma once

#include "engine/entities/command_buffer.h"
#include "engine/entities/entity_query.h"
#include "engine/lifetime/handle.h"

namespace engine {

class EntityWorld;

/// A rule that a world runs once a frame. Its signal connections and tasks end when the world is disposed.
class ComponentSystem : public Trackable, Pinned {
public:
    /// The class name without namespaces: what ordering constraints and log lines call this system.
    const std::string& Name() const { return _name; }
    /// The class name with its namespaces, which orders the systems of a group that no constraint orders.
    const std::string& FullName() const { return _fullName; }
    /// Not yet known in the constructor: use `OnCreate`.
    EntityWorld& World() const { return *_world; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    /// One frame of this system. A failure is logged and goes no further.
    void Update();

protected:
    virtual void OnCreate() {}
    virtual void OnStartRunning() {}
    virtual void OnUpdate() = 0;
    /// The system was running, and is now disabled, lacks a required entity or is about to be destroyed.
    virtual void OnStopRunning() {}
    virtual void OnDestroy() {}

    /// Played back when the current update ends.
    EntityCommandBuffer& PostUpdateCommands() { return _postUpdateCommands; }
    EntityQuery GetEntityQuery(Archetype all, Archetype none = {}) const;
    template <class... Components>
    EntityQuery GetEntityQuery() const {
        return GetEntityQuery(ArchetypeOf<Components...>());
    }
    /// The system runs only while this query has a match. Without any such query it always runs.
    void RequireForUpdate(EntityQuery query);

private:
    friend class EntityWorld;
    friend class ComponentSystemGroup;

    void StopRunning();

    std::string _name;
    std::string _fullName;
    EntityWorld* _world = nullptr;
    std::vector<EntityQuery> _required;
    EntityCommandBuffer _postUpdateCommands;
    bool _enabled = true;
    bool _running = false;
};

/// Where a system stands in its group, by the names of other systems. A name from outside the group has no effect.
struct SystemOrder {
    std::vector<std::string> After;
    std::vector<std::string> Before;
};

/// A system that runs other systems, groups among them, one after another.
class ComponentSystemGroup : public ComponentSystem {
public:
    void AddSystemToUpdateList(ComponentSystem& system, SystemOrder order = {});
    /// Orders this group and those inside it. Of the systems that the constraints leave free, the one with the
    /// shortest full name runs first, names of one length in ordinal order; the order of adding plays no part.
    /// Throws std::logic_error for constraints that form a circle.
    void SortSystems();
    std::vector<ComponentSystem*> Systems() const;

protected:
    void OnUpdate() override;
    void OnStopRunning() override;

private:
    struct Member {
        bool MustFollow(const Member& other) const;

        ComponentSystem* system;
        SystemOrder order;
    };

    std::vector<Member> _members;
};

// The root groups of every world, in the order in which they run.
class InitializationSystemGroup final : public ComponentSystemGroup {};
class SimulationSystemGroup final : public ComponentSystemGroup {};
class LateSimulationSystemGroup final : public ComponentSystemGroup {};
class PresentationSystemGroup final : public ComponentSystemGroup {};

}  // namespace engine
