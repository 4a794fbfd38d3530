#include "battle/hit_boxes/physics.h"

#include "battle/hit_boxes/mob_actor.h"
#include "battle/map/map.h"
#include "services/metrics/stovelog.h"

namespace battle::simple_cast {

void Physics::AddMob(MobId id, Entity entity, SafeEntityManager manager, std::string name) {
    _actors[id] = std::make_shared<MobActor>(entity, std::move(manager), std::move(name));
}

Actor* Physics::Find(MobId id) const {
    const auto* slot = id.IsNull() ? nullptr : _actors.Find(id);
    return slot ? slot->get() : nullptr;
}

template <class Cast>
std::optional<ActorHit> Physics::FirstHit(const Actor* ignore, uint16_t sessionId, const Cast& cast) const {
    const auto actors = _actors.Session(sessionId);
    for (int index = 0; index < std::ssize(actors); ++index) {
        Actor* actor = actors[index].get();
        // An actor outlives its mob until the seat respawns, and must not shield the living meanwhile.
        if (!actor || actor == ignore || !actor->Exists()) continue;
        if (const auto hit = cast(*actor, MobId(sessionId, index))) return ActorHit{actor, *hit};
    }
    return std::nullopt;
}

std::optional<ActorHit> Physics::Linecast(const Segment& segment, const Actor* ignore, uint16_t sessionId) const {
    return FirstHit(ignore, sessionId, [&](Actor& actor, MobId) { return actor.Linecast(segment); });
}

std::optional<ActorHit> Physics::Linecast(const Segment& segment, const Actor* ignore, uint16_t sessionId,
                                          float time) const {
    const TimerToken timer = Stovelog::Timer("simplecasttime");
    if (sessionId == MobId::ClientSessionId) return Linecast(segment, ignore, sessionId);
    const Museum& museum = Map::Current().Museum();
    return FirstHit(ignore, sessionId, [&](Actor& actor, MobId id) -> std::optional<HitResult> {
        if (!id.HasPlayer()) return actor.Linecast(segment);
        // A seat's first mob is stored only from the next tick. Failing the bullet on it, as the history query does,
        // would lose any shot in flight whenever a seat spawns for the first time; such a mob is simply not hit yet.
        const ActorHistory* entry = museum.TryGetHistory(id, time);
        return entry ? actor.Linecast(segment, *entry) : std::nullopt;
    });
}

}  // namespace battle::simple_cast
