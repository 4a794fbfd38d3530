#pragma once

// Message chains have no thread of their own: these systems pump them once a frame.

#include "core/entities/system.h"
#include "engine/lifetime/signal.h"

namespace core {

/// Where a frame reads what has arrived.
class Async_ReceiveGroup final : public ComponentSystemGroup {
public:
    using Group = SimulationSystemGroup;
};

/// Where a frame writes what is to leave.
class Async_SendGroup final : public ComponentSystemGroup {
public:
    using Group = SimulationSystemGroup;
    static SystemOrder Order() { return {.After = {"Async_ReceiveGroup"}}; }
};

/// Runs its receivers every frame. One that throws does not keep the others from running.
class AsyncReceive final : public QuarnComponentSystem {
public:
    using Group = Async_ReceiveGroup;
    static constexpr auto Feature = ECS_SystemFeatures::All;

    /// Run in the order that they were added. A receiver ends with its owner, so that a chain that is gone is never
    /// pumped; and a removal ends every connection of that receiver, not only its first.
    Signal<>& Receivers() { return _asyncReceivers; }

protected:
    void OnUpdateProfiled() override { _asyncReceivers.FireGuarded(); }

private:
    Signal<> _asyncReceivers;
};

/// The send side's counterpart. Senders write at once, so it never runs its list.
class AsyncSend final : public QuarnComponentSystem {
public:
    using Group = Async_SendGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Lobby;

    Signal<>& Senders() { return _asyncSenders; }

private:
    Signal<> _asyncSenders;
};

}  // namespace core
