/*
 * Moves mobs by character controllers, in two separate ways. Movement_PhysicsSystem gives a mob a
 * scene object with a MobPhysicsMover; the mover's FixedUpdate writes the object's pose into
 * PhysicsMoveData, and the system copies it from there into MobData. Movers are found through a
 * shared registry that they join on Start and leave on OnDestroy. The Un_ systems instead keep the
 * controller in a component of the entity and read or set its position directly.
 */
#include "battle/movement/physics_movement.h"

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/world/game_world.h"
#include "engine/physics/character_controller.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace battle {
namespace {

// Plain pointers that own nothing; they stay valid because each mover takes itself out when it is
// destroyed.
struct StartedMovers {
    std::vector<MobPhysicsMover*> All;
};

}  // namespace

void MobPhysicsMover::Describe(TypeBuilder<MobPhysicsMover>& type) {
    type.Field("_controller", &MobPhysicsMover::_controller);
}

Handle<MobPhysicsMover> MobPhysicsMover::GetByEntity(engine::Entity entity, const SafeEntityManager& manager) {
    for (MobPhysicsMover* mover : _registry()) {
        if (mover->Entity == entity && mover->Manager.World() == manager.World()) return mover;
    }
    return nullptr;
}

std::vector<MobPhysicsMover*>& MobPhysicsMover::_registry() {
    return Service<StartedMovers>().All;
}

void MobPhysicsMover::Start() {
    _registry().push_back(this);
}

void MobPhysicsMover::OnDestroy() {
    std::erase(_registry(), this);
}

void MobPhysicsMover::Move(Vec3 velocity) {
    // Zero velocity has no direction to look in, so the mover keeps its rotation, and it is not
    // pressed down either.
    if (velocity == Vec3()) return;
    Owner().SetRotation(LookRotation(velocity));
    _controller->Move(velocity * Time::Delta());
    // A full unit down whatever the frame time, so that the mover keeps to the ground on slopes
    // and steps.
    _controller->Move(-kUp);
}

void MobPhysicsMover::FixedUpdate() {
    auto* move = Manager.TryGetComponent<PhysicsMoveData>(Entity);
    if (!move) throw std::logic_error("There is no such component on entity");
    move->Position = Owner().Position();
    move->BodyAngle = EulerAngles(Owner().Rotation()).y;
}

// Spawn comes first, so a new entity has its pose in PhysicsMoveData before Move can copy that
// pose back.
void Movement_PhysicsSystem::OnUpdateProfiled() {
    Spawn();
    Move();
    Die();
}

void Movement_PhysicsSystem::Spawn() {
    static const Archetype spawned = ArchetypeOf<PhysicsMovementState>();
    World().ForEach<PhysicsMoveData, MobData>(
        [this](Entity entity, PhysicsMoveData& move, const MobData& mob) {
            // Without this copy the mob would later be put at the default position of
            // PhysicsMoveData.
            move.Position = mob.Position;
            move.BodyAngle = mob.BodyAngle;
            auto& mover = Game::World()->MobPhysicsMover().Instantiate().Require<MobPhysicsMover>();
            // Entity and Manager are the pair that GetByEntity compares, so both must be set for
            // the mover to be found.
            mover.Entity = entity;
            mover.Manager = EntityManager();
            mover.Owner().SetPositionAndRotation(move.Position, move.Rotation());
            // Takes the entity out of this query, which keeps it from getting a second mover next
            // frame.
            World().AddComponentData<PhysicsMovementState>(entity);
        },
        spawned);
}

void Movement_PhysicsSystem::Move() {
    static const Archetype alsoSteered = ArchetypeOf<InputData, UseClassData>();
    World().ForEach<PhysicsMoveData, MobData>(
        [this](Entity entity, PhysicsMoveData& move, MobData& mob) {
            // Until the mover has started, the mob keeps its own pose. A dead mob also stays where
            // it fell.
            if (mob.States.MobState() == Mob::EState::Dead || !MobPhysicsMover::GetByEntity(entity, EntityManager()))
                return;
            move.Move = {};
            mob.States.SetMobState(Mob::EState::Idle);
            mob.Position = move.Position;
            mob.BodyAngle = move.BodyAngle;
        },
        {}, alsoSteered);
}

// Finds entities that still have the state but no PhysicsMoveData, whether the mob was destroyed
// or just lost that component. Removing the state comes last, as it is what holds a destroyed
// entity.
void Movement_PhysicsSystem::Die() {
    static const Archetype living = ArchetypeOf<PhysicsMoveData>();
    World().ForEach<PhysicsMovementState>(
        [this](Entity entity, PhysicsMovementState&) {
            if (const auto mover = MobPhysicsMover::GetByEntity(entity, EntityManager())) mover->Owner().Destroy();
            World().RemoveComponent<PhysicsMovementState>(entity);
        },
        living);
}

CharacterController* PhysicsMovementComponent::CharacterController() const {
    return _characterController.Get();
}

void PhysicsMovementComponent::SetCharacterController(engine::CharacterController* controller) {
    _characterController = controller;
}

void Un_PhysicsMovementSpawnSystem::OnExecute(Entity, MobSpawnEvent& spawn, PhysicsMovementComponent& movement) {
    constexpr int kMoverLayer = 10;
    Object& object = Object::Create("MovementSystem");
    object.SetLayer(kMoverLayer);
    object.SetPosition(spawn.Position);
    auto& controller = object.Add<CharacterController>();
    controller.SetHeight(1.7f);
    controller.SetRadius(0.25f);
    // Half of the 1.7 height: the capsule's bottom is at the object's origin, so the spawn
    // position is where the feet stand.
    controller.SetCenter({0, 0.85f, 0});
    controller.SetStepOffset(0.5f);
    controller.SetSlopeLimit(60);
    movement.SetCharacterController(&controller);
}

// The mob follows the controller here; in UpdateInPlace the controller follows the mob. Without a
// controller both do nothing.
void Un_PhysicsMovementSystem::Move(PhysicsMovementComponent& movement, MobData& mob) {
    CharacterController* controller = movement.CharacterController();
    if (!controller) return;
    controller->SimpleMove({});
    mob.Position = controller->Owner().Position();
}

void Un_PhysicsMovementSystem::MoveTo(PhysicsMovementComponent& movement, Vec3 position) {
    if (CharacterController* controller = movement.CharacterController()) controller->Owner().SetPosition(position);
}

void Un_PhysicsMovementSystem::UpdateInPlace(PhysicsMovementComponent& movement, const MobData& mob) {
    MoveTo(movement, mob.Position);
}

void Un_PhysicsMovementSystem::InvokeBeyondTheBoundaries() {
    Debug::LogError("[Creature] - InvokeBeyondTheBoundaries");
}

}  // namespace battle
