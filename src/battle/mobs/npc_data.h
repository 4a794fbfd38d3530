/*
 * Describes a mission NPC in two separate parts: NpcData for its state, health and score, and
 * TransformData for its place. The movement system works with TransformData alone and never
 * touches NpcData. State is private so that changes pass through SetState, while the other fields
 * can be written directly.
 */
#pragma once

#include "battle/mobs/hit_records.h"
#include "engine/math/math.h"
#include "framework/util/bits.h"

namespace gamedata {
class NpcInfo;
}

namespace battle {

/// A character of a mission that no player controls.
class NpcData {
public:
    // The numbers differ from Mob::EState, where Jump is 9 and not 5, so a cast between the two
    // gives wrong states.
    enum class EState : uint8_t {
        Idle = 0,
        Sneak = 1,
        Walk = 2,
        Run = 3,
        Sprint = 4,
        Jump = 5,
        Fly = 6,
        Fall = 7,
        Aim = 10,
        Fear = 13,
        Knocked = 14,
        Dead = 15,
    };
    enum class EMissionStatus : uint8_t {
        Neutral = 0,
        MainTarget = 1,
        SideTarget1 = 8,
        SideTarget2 = 9,
        SideTarget3 = 10,
        Hostage = 16,
        SecondaryTarget = 24,
    };

    static constexpr int MaxCount = 20;  // in a session

    NpcData() = default;
    NpcData(MobId id, Entity session, uint16_t sessionId, uint16_t health, EMissionStatus status, const NpcInfo& info);

    EState State() const { return _state; }
    /// A dead NPC stays dead.
    void SetState(EState state) {
        // Death is final for this object; only assigning a whole new NpcData brings it back.
        if (_state != EState::Dead) _state = state;
    }

    bool IsInKillZone() const { return Flags[0]; }
    void SetIsInKillZone(bool value) { Flags.Set(0, value); }
    bool IsInFleeZone() const { return Flags[1]; }
    void SetIsInFleeZone(bool value) { Flags.Set(1, value); }

    MobId Id;
    Entity Session;
    int16_t Score = 0;  // for killing it
    EMissionStatus Status = EMissionStatus::Neutral;
    // Writing zero does not change the state; Dead has to be set separately.
    uint16_t Health = 0;
    uint16_t HealthMax = 0;
    ByteFlags Flags;
    battle::HitRecords HitRecords;

private:
    EState _state = EState::Idle;
};

/// Where an NPC stands.
struct TransformData {
    TransformData() = default;
    TransformData(Vec3 spawnPoint, Quat spawnRotation);

    Quat Rotation() const;

    Vec3 Position;
    float BodyRotation = 0;  // yaw in degrees
    bool RootMotionUsed = false;
};

}  // namespace battle
