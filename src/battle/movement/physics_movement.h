#pragma once

#include "battle/layer.h"
#include "battle/world/system_groups.h"
#include "engine/scene/component.h"

namespace engine {
class CharacterController;
}

namespace battle {

/// Added to a mob, it makes the mob follow a character controller and not the way segments.
struct PhysicsMoveData {
    Quat Rotation() const { return Euler(0, BodyAngle, 0); }

    Vec3 Move;  // the requested motion
    Vec3 Position;
    float BodyAngle = 0;
};

/// Says that the entity has been given a mover, and keeps a destroyed mob until that mover is gone.
struct PhysicsMovementState {
    static constexpr bool kOutlivesEntity = true;
};

/// The scene object that carries a mob's character controller.
class MobPhysicsMover final : public Component {
public:
    static void Describe(TypeBuilder<MobPhysicsMover>& type);
    /// Null until the entity's mover has started. An entity means something only within its world.
    static Handle<MobPhysicsMover> GetByEntity(engine::Entity entity, const SafeEntityManager& manager);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// One frame's walk, pressed to the ground.
    void Move(Vec3 velocity);

    engine::Entity Entity;
    SafeEntityManager Manager;

private:
    Handle<CharacterController> _controller;
};

/// Gives each mob with `PhysicsMoveData` a mover, and keeps the mob where its mover is.
class Movement_PhysicsSystem final : public QuarnComponentSystem {
public:
    using Group = MovementGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

protected:
    void OnUpdateProfiled() override;

private:
    void Spawn();
    void Move();
    void Die();
};

}  // namespace battle
