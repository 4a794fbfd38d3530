#pragma once

#include "battle/layer.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/world/base_component_system.h"
#include "battle/world/spawn_events.h"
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
    /// Every mover that has started, for `GetByEntity`.
    static std::vector<MobPhysicsMover*>& _registry();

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

/// The controller of the older way of moving mobs by physics. It is lost on its own when its object goes.
struct PhysicsMovementComponent {
    engine::CharacterController* CharacterController() const;
    void SetCharacterController(engine::CharacterController* controller);

private:
    Handle<engine::CharacterController> _characterController;
};

/// The older mover: gives a newly spawned mob a controller of its own. No world runs it.
class Un_PhysicsMovementSpawnSystem final : public BaseEntityComponentSystem<MobSpawnEvent, PhysicsMovementComponent> {
public:
    using Group = GameModeGroup;
    static SystemOrder Order() { return {.After = {"GM_SpawnMob"}}; }

protected:
    void OnExecute(Entity entity, MobSpawnEvent& spawn, PhysicsMovementComponent& movement) override;
};

/// The older mover's frame, which moves nothing; its moves are there for whoever calls them. No world runs it.
class Un_PhysicsMovementSystem final : public BaseComponentSystem<InputData, MobData, PhysicsMovementComponent> {
public:
    using Group = GameModeGroup;
    static SystemOrder Order() { return {.After = {"Un_PhysicsMovementSpawnSystem"}}; }

    static void Move(PhysicsMovementComponent& movement, MobData& mob);
    static void MoveTo(PhysicsMovementComponent& movement, Vec3 position);
    static void UpdateInPlace(PhysicsMovementComponent& movement, const MobData& mob);
    static void InvokeBeyondTheBoundaries();

protected:
    void OnExecute(InputData&, MobData&, PhysicsMovementComponent&) override {}
};

}  // namespace battle
