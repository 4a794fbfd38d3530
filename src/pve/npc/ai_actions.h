#pragma once

#include "battle/map/shoot_point.h"
#include "battle/movement/navmesh_move_data.h"
#include "pve/npc/npc_brain.h"

namespace pve {

/// Fires at the player, magazine after magazine, for as long as the player lives.
class AttackPlayerAction final : public AiAction {
public:
    static void Describe(TypeBuilder<AttackPlayerAction>& type);

    Task<> Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view, CancellationToken token) override;
    /// The player's head.
    static Vec3 GetMainPlayerTarget();
    /// The pause between two shots of one magazine.
    float ShotPause() const;

    float AlarmTime = 3;  // seconds before the first shot
    uint8_t Damage = 10;
    float FireRate = 2;  // shots a second
    float HitChance = 0.5f;
    float HitChanceInCover = 0.01f;
    int ReloadAfterShots = 30;  // 0 for never

private:
    void Shoot(const SafeEntityManager& manager, Entity npc, const NpcData& shooter, const NpcView& view) const;
};

/// Walks or runs to a point, or to one of several by chance.
class MoveToShootPointAction final : public AiAction {
public:
    /// Named as the animator's flag that is up during the move.
    enum class EMoveModifier : int32_t { None, WalkTexting };

    static void Describe(TypeBuilder<MoveToShootPointAction>& type);

    ShootPoint* GetRandomPoint() const;
    Task<> Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view, CancellationToken token) override;

    NavmeshMoveData::EMoveType MoveType = NavmeshMoveData::EMoveType::Walk;
    EMoveModifier Modifier = EMoveModifier::None;
    Handle<ShootPoint> Destination;
    std::vector<Handle<ShootPoint>> Destinations;
};

/// Sweeps the rifle to and fro about the player's direction.
class SearchPlayerAction final : public AiAction {
public:
    static void Describe(TypeBuilder<SearchPlayerAction>& type);

    Task<> Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view, CancellationToken token) override;
    static Vec3 GetMainPlayerTarget() { return AttackPlayerAction::GetMainPlayerTarget(); }
    /// The flat yaw from the NPC to the target, give or take `SearchAngle`.
    float GetSearchAngle(const TransformData& place, Vec3 target) const;

    float SearchTime = 5;    // seconds
    float SearchAngle = 20;  // degrees to each side

private:
    /// False once it faces where it wanted to.
    bool Sweep(TransformData& place) const;
};

/// Runs to the nearest escape point, and cowers there for good.
class PanicAction final : public AiAction {
public:
    static void Describe(TypeBuilder<PanicAction>& type);

    Task<> Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view, CancellationToken token) override;
    /// Ends on arrival; a cancellation leaves the run going.
    static Task<> RunTo(SafeEntityManager serverManager, Entity serverEntity, Vec3 destination,
                        CancellationToken cancellationToken);

    std::vector<Handle<Object>> DestinationPoints;
};

/// Plays a gesture for a while.
class PlayAnimationAction final : public AiAction {
public:
    static void Describe(TypeBuilder<PlayAnimationAction>& type);

    Task<> Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view, CancellationToken token) override;

    std::string TriggerName;  // a flag of the animator
    float PlayTime = 0;
};

/// Holds a state for a while, and then is idle.
class PlayStateAction final : public AiAction {
public:
    static void Describe(TypeBuilder<PlayStateAction>& type);

    Task<> Execute(SafeEntityManager manager, Entity npc, Handle<NpcView> view, CancellationToken token) override;

    NpcData::EState State = NpcData::EState::Fear;
    float PlayTime = 0;
};

}  // namespace pve
