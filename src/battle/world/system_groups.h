#pragma once

#include "battle/layer.h"
#include "core/entities/async_systems.h"

// A battle frame: input, receive, behaviour, shooting, movement, game modes, send; then the client's presentation, and
// last the clean-up of the frame's events.

namespace battle {

/// The client reads its player's orders.
class InputGroup final : public ComponentSystemGroup {
public:
    using Group = SimulationSystemGroup;
    static SystemOrder Order() { return {.Before = {"Async_ReceiveGroup"}}; }
};

/// Bots decide; the client applies the server's snapshots.
class BehaviourGroup final : public ComponentSystemGroup {
public:
    using Group = SimulationSystemGroup;
    static SystemOrder Order() { return {.After = {"Async_ReceiveGroup"}}; }
};

/// Weapons, buffs, bullets and damage.
class ShootingGroup final : public ComponentSystemGroup {
public:
    using Group = SimulationSystemGroup;
    static SystemOrder Order() { return {.After = {"Async_ReceiveGroup", "BehaviourGroup"}}; }
};

class MovementGroup final : public ComponentSystemGroup {
public:
    using Group = SimulationSystemGroup;
    static SystemOrder Order() { return {.After = {"ShootingGroup"}, .Before = {"Async_SendGroup"}}; }
};

/// Scores, deaths, the sessions' states and spawns.
class GameModeGroup final : public ComponentSystemGroup {
public:
    using Group = SimulationSystemGroup;
    static SystemOrder Order() { return {.After = {"MovementGroup"}, .Before = {"Async_SendGroup"}}; }
};

/// The client's views, which still see the frame's events and its dying mobs.
class ClientPresentationGroup final : public ComponentSystemGroup {
public:
    using Group = PresentationSystemGroup;
};

/// Removes the dead, the spent bullets and the frame's events.
class LoopEndGroup final : public ComponentSystemGroup {
public:
    using Group = PresentationSystemGroup;
    static SystemOrder Order() { return {.After = {"ClientPresentationGroup"}}; }
};

}  // namespace battle
