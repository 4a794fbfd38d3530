#pragma once

#include "battle/ids/shoot_ids.h"
#include "battle/map/shoot_point_type.h"
#include "engine/entities/entity.h"
#include "framework/util/bits.h"

namespace battle {

/// Where a mob stands on the map's network of shoot points, and how far it has come when it walks to another.
class MoveData {
public:
    MoveData() = default;
    /// With the design data's walking speed.
    explicit MoveData(battle::ShootPointId spawnPoint);
    MoveData(battle::ShootPointId spawnPoint, float speed)
        : ShootPointId(spawnPoint), PrevShootPointId(spawnPoint), Speed(speed) {}

    /// Begins a move of the mob `entity`, which may be null. Without a path the mob stays, or walks on.
    void MoveTo(Entity entity, battle::ShootPointId destination, float moveCooldown, bool isMoveFromCover);

    bool IsVisible() const { return _flags[0]; }
    void SetIsVisible(bool value) { _flags.Set(0, value); }
    bool IsMoving() const { return _flags[1]; }
    void SetIsMoving(bool value) { _flags.Set(1, value); }
    bool IsStartMoveFromCover() const { return _flags[2]; }
    void SetIsStartMoveFromCover(bool value) { _flags.Set(2, value); }
    bool IsServerMoving() const { return _flags[3]; }
    void SetIsServerMoving(bool value) { _flags.Set(3, value); }
    /// The pose at the destination.
    EShootPointType TargetType() const { return _targetType; }
    void SetTargetType(EShootPointType type) { _targetType = type; }

    float SegmentLerp = 0;                   // 0 to 1 along the current step
    float MoveCooldownTimer = 0;             // seconds until a move request is accepted
    battle::ShootPointId ShootPointId;       // where it stands, or is going
    battle::ShootPointId PrevShootPointId;   // where the last move began
    battle::ShootPointId SpawnShootPointId;  // where it is bound for, between entering the battle and its first move
    uint16_t PathIndex = 0;                  // in the path cache
    uint8_t SegmentIndex = 0;
    float MoveTime = 0;  // seconds since the move began, with the start delay
    float Speed = 0;     // of an entity that is no mob

private:
    ByteFlags _flags;
    EShootPointType _targetType = EShootPointType::Stand;
};

}  // namespace battle
