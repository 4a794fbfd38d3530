/*
 * Tests a segment against an actor's bounding box first and walks the tree of hit boxes only when
 * that box is met. The live cast refreshes the box, then the pose; the history cast takes both
 * from the entry.
 */
#include "battle/hit_boxes/actor.h"

#include "engine/text/format.h"

namespace battle::simple_cast {

Actor::Actor(engine::Entity entity, SafeEntityManager manager, std::string name)
    : Entity(entity), Name(std::move(name)), _manager(std::move(manager)) {
    if (entity.IsNull()) throw std::invalid_argument("entity");
}

std::string Actor::ToString() const {
    return Format("{0} of {1}", Name, Entity);
}

std::optional<HitResult> Actor::Linecast(const Segment& segment) {
    UpdateBoundingBox();
    if (!_bounds.Meets(segment)) return std::nullopt;
    UpdatePose();
    return Root.LinecastHierarchy(segment);
}

std::optional<HitResult> Actor::Linecast(const Segment& segment, const ActorHistory& entry) {
    if (!entry.IsAlive() || !entry.Bounds.Meets(segment)) return std::nullopt;
    UpdatePose(entry);
    return Root.LinecastHierarchy(segment);
}

void Actor::Update() {
    // The box comes first, because MobActor chooses there the pose that UpdatePose then applies.
    UpdateBoundingBox();
    UpdatePose();
}

}  // namespace battle::simple_cast
