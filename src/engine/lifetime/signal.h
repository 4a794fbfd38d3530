#pragma once

#include <cstring>

#include "engine/lifetime/handle.h"
#include "engine/log.h"

namespace engine {

/// Whom a callback calls: an owner and, where it was made from one, a method.
class CallbackTarget {
public:
    CallbackTarget() = default;
    template <class Function>
    CallbackTarget(const Trackable& owner, const Function& function) : _owner(owner.Life()), _owned(true) {
        if constexpr (std::is_member_function_pointer_v<Function>) std::memcpy(&_method, &function, sizeof function);
    }

    bool Alive() const { return !_owned || _owner.Alive(); }
    bool OwnedBy(const Trackable& owner) const { return _owned && _owner == owner.Life(); }
    bool IsMethod() const { return _method != decltype(_method){}; }
    bool operator==(const CallbackTarget&) const = default;

private:
    Lifetime _owner;
    bool _owned = false;
    std::array<uintptr_t, 2> _method{};
};

/// Something to call later, which does nothing when it is empty or its owner has died.
///     Callback<int> onPick{this, &Shop::Pick};   or   {this, [this](int row) { ... }}   or a lambda with no owner
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Function>
        requires(!std::is_same_v<Function, Callback> && std::is_invocable_v<Function&, Args...>)
    Callback(Function function) : _function(std::move(function)) {}
    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : _target(*owner, function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            _function = [owner, function](Args... args) { Call(owner, function, args...); };
        } else {
            _function = std::move(function);
        }
    }

    explicit operator bool() const { return _function && _target.Alive(); }
    void operator()(Args... args) const {
        if (!*this) return;
        const auto function = _function;  // the call may replace this callback
        function(args...);
    }
    const CallbackTarget& Target() const { return _target; }
    /// Equal for the same method of the same owner. Lambdas equal nothing.
    bool operator==(const Callback& other) const { return _target.IsMethod() && _target == other._target; }

private:
    /// A method may ignore the arguments, and one that returns a task has it spawned on its owner.
    template <class Owner, class Method>
    static void Call(Owner* owner, Method method, Args&... args) {
        const auto call = [&] {
            if constexpr (std::is_invocable_v<Method, Owner*, Args&...>) {
                return (owner->*method)(args...);
            } else {
                return (owner->*method)();
            }
        };
        if constexpr (std::is_convertible_v<decltype(call()), TaskBase&&>) {
            owner->Spawn(call());
        } else {
            call();
        }
    }

    CallbackTarget _target;
    std::function<void(Args...)> _function;
};

/// What signals share whatever their arguments.
class SignalBase {
public:
    SignalBase() = default;
    /// Listeners belong to one signal: a copy starts with none, and assignment leaves them alone.
    SignalBase(const SignalBase&) {}
    SignalBase& operator=(const SignalBase&) { return *this; }
    ~SignalBase() { Clear(); }

    /// Ends all connections of that owner.
    void Disconnect(const Trackable* owner);
    template <class Method>
    void Disconnect(const Trackable* owner, Method method) {
        Remove(CallbackTarget(*owner, method));
    }
    void Clear();
    bool Empty() const;

protected:
    struct Connection {
        virtual ~Connection() = default;
        CallbackTarget Target;
        bool Once = false;
        bool Ended = false;
    };
    using Visitor = void (*)(Connection&, void* context);

    void Add(std::shared_ptr<Connection> connection);
    void Remove(const CallbackTarget& target);
    /// Ends the earliest live connection of that target alone.
    void RemoveFirst(const CallbackTarget& target);
    void Visit(Visitor visitor, void* context, bool guarded) const;

private:
    std::vector<std::shared_ptr<Connection>> _connections;
};

/// An event. Connections end with their owner; listeners may connect, disconnect or destroy the signal while it fires.
///     Changed.Connect(this, &Header::Refresh);   Changed.Connect(this, [this](int level) { ... });   Changed(7);
template <class... Args>
class Signal : public SignalBase {
public:
    using Listener = Callback<Args...>;

    void Connect(Listener listener) { Attach(std::move(listener), false); }
    template <class Owner, class Function>
    void Connect(Owner* owner, Function function) {
        Connect(Listener(owner, std::move(function)));
    }
    /// For the next firing only.
    void ConnectOnce(Listener listener) { Attach(std::move(listener), true); }

    using SignalBase::Disconnect;
    void Disconnect(const Listener& listener) { Remove(listener.Target()); }

    /// Calls the listeners in the order of connection. What one throws ends the firing and reaches the caller.
    void operator()(Args... args) const { Fire(false, args...); }
    /// The same as a border: what a listener throws is logged, and the others are still called.
    void FireGuarded(Args... args) const { Fire(true, args...); }

private:
    struct Typed : Connection {
        Listener Call;
    };

    void Attach(Listener listener, bool once) {
        auto connection = std::make_shared<Typed>();
        connection->Target = listener.Target();
        connection->Once = once;
        connection->Call = std::move(listener);
        Add(std::move(connection));
    }
    void Fire(bool guarded, Args&... args) const {
        auto call = [&](Connection& connection) { static_cast<Typed&>(connection).Call(args...); };
        Visit([](Connection& connection, void* context) { (*static_cast<decltype(call)*>(context))(connection); },
              &call, guarded);
    }
};

}  // namespace engine
