/*
 * Carries walking orders to the navigation system and its progress back. MoveTo and Stop only
 * record a wish in State; Movement_NavmeshSystem acts on it in its next update and fills in the
 * distance, path end and velocities.
 */
#pragma once

#include "battle/layer.h"
#include "engine/math/math.h"

namespace battle {

/// An NPC's orders for walking over the navigation mesh, and its agent's progress.
struct NavmeshMoveData {
    enum class EState : int32_t { Idle, SetDestination, WaitForPath, Moving, Stop };
    enum class EMoveType : int32_t { Walk = 2, Run = 3 };

    NavmeshMoveData() = default;
    NavmeshMoveData(float walkSpeed, float runSpeed) : WalkSpeed(walkSpeed), RunSpeed(runSpeed) {}

    // True from the order onwards, also while waiting for a path or a stop.
    bool IsMoving() const { return State != EState::Idle; }
    float GetSpeed() const {
        if (MoveType == EMoveType::Run) return RunSpeed;
        return MoveType == EMoveType::Walk ? WalkSpeed : 0;
    }

    // Keeps the gait of the previous order.
    void MoveTo(Vec3 destination) { MoveTo(destination, MoveType); }
    void MoveTo(Vec3 destination, EMoveType moveType) {
        Destination = destination;
        MoveType = moveType;
        // Set from any state, so a new order replaces a running one.
        State = EState::SetDestination;
    }
    void Stop() { State = EState::Stop; }

    float WalkSpeed = 0;
    float RunSpeed = 0;
    EState State = EState::Idle;
    EMoveType MoveType = EMoveType::Walk;
    Vec3 Destination;
    float RemainingDistance = 0;
    Vec3 PathEnd;  // the destination until the path is known
    Vec3 DesiredVelocity;
    Vec3 ActualVelocity;
};

}  // namespace battle
