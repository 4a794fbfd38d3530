#pragma once

#include "battle/hit_boxes/actor.h"
#include "battle/hit_boxes/mob_table.h"
#include "engine/scene/component.h"

// SimpleCast: the battle's own geometry for hit boxes, which bullets test in place of the engine's physics.
namespace battle::simple_cast {

/// A character or NPC that a cast has met.
struct ActorHit {
    simple_cast::Actor* Actor;
    HitResult Hit;
};

/// The actors of every session on a map, by mob id.
class Physics {
public:
    /// Gives the character new hit boxes in place of whatever the id had.
    void AddMob(MobId id, Entity entity, SafeEntityManager manager, std::string name);
    void AddCustomActor(MobId id, std::shared_ptr<Actor> actor) { _actors[id] = std::move(actor); }
    void RemoveNpc(MobId id) { _actors[id] = nullptr; }
    void ClearSession(uint16_t sessionId) { _actors.ClearSession(sessionId); }
    Actor* Find(MobId id) const;

    // Both casts give the lowest mob index that is hit, not the nearest actor: the client predicts by the same rule.

    /// Against the session's actors as they stand now.
    std::optional<ActorHit> Linecast(const Segment& segment, const Actor* ignore, uint16_t sessionId) const;
    /// Against a server session's characters as they stood at that play time; NPCs have no past.
    std::optional<ActorHit> Linecast(const Segment& segment, const Actor* ignore, uint16_t sessionId, float time) const;

private:
    template <class Cast>
    std::optional<ActorHit> FirstHit(const Actor* ignore, uint16_t sessionId, const Cast& cast) const;

    MobTable<std::shared_ptr<Actor>> _actors;
};

/// Hit-box physics apart from any map, for test and debug scenes.
class PhysicsHost final : public Component {
public:
    simple_cast::Physics& Physics() { return _physics; }

private:
    simple_cast::Physics _physics;
};

}  // namespace battle::simple_cast
