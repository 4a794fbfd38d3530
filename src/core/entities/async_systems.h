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

/// The callbacks that the two systems hold, run in the order they were added. Removing one ends its first connection
/// only, so a callback added twice still runs once; an owner that goes ends all of its own.
class AsyncCallbacks final : public Signal<> {
public:
    using SignalBase::Disconnect;
    void Disconnect(const Listener& listener) { RemoveFirst(listener.Target()); }
    template <class Method>
    void Disconnect(const Trackable* owner, Method method) {
        RemoveFirst(CallbackTarget(*owner, method));
    }
};

/// Runs its receivers every frame. One that throws does not keep the others from running.
class AsyncReceive final : public QuarnComponentSystem {
public:
    using Group = Async_ReceiveGroup;
    static constexpr auto Feature = ECS_SystemFeatures::All;

    /// A receiver ends with its owner, so that a chain that is gone is never pumped.
    AsyncCallbacks& Receivers() { return _asyncReceivers; }

protected:
    void OnUpdateProfiled() override { _asyncReceivers.FireGuarded(); }

private:
    AsyncCallbacks _asyncReceivers;
};

/// The send side's counterpart. Senders write at once, so it never runs its list.
class AsyncSend final : public QuarnComponentSystem {
public:
    using Group = Async_SendGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Lobby;

    AsyncCallbacks& Senders() { return _asyncSenders; }

private:
    AsyncCallbacks _asyncSenders;
};

}  // namespace core
