#pragma once

#include "battle/hit_boxes/actor.h"
#include "battle/hit_boxes/collider.h"
#include "pve/layer.h"

namespace pve {

/// An NPC for the battle's bullets: they meet the colliders of its animated view, always in its present pose.
class PveEnginePhysicActor final : public simple_cast::Actor {
public:
    PveEnginePhysicActor(engine::Entity entity, engine::Entity viewEntity, SafeEntityManager manager, std::string name);

    std::optional<simple_cast::HitResult> Linecast(const simple_cast::Segment& segment) override;
    std::optional<simple_cast::HitResult> Linecast(const simple_cast::Segment& segment, const ActorHistory&) override {
        return Linecast(segment);
    }
    void UpdateBoundingBox() override {}
    void UpdatePose() override {}
    void UpdatePose(const ActorHistory&) override {}

private:
    engine::Entity _viewEntity;
    simple_cast::SphereCollider _fakeCollider{0, Root};
};

}  // namespace pve
