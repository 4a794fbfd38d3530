#pragma once

#include <typeinfo>

#include "engine/basics.h"

namespace engine {

class TaskBase;
class TaskSet;

/// Tells whether one Trackable still lives. The default one names nothing and is dead.
class Lifetime {
public:
    /// Asked whenever a handle is followed, so kept to a look-up.
    bool Alive() const { return _slot != 0 && (*_generations)[_slot] == _generation; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Trackable;
    /// A counter for each slot, raised as its trackable dies; slot 0 is never given out. Made with the first life
    /// given out, and never destroyed, since handles are asked until the very end.
    static inline std::vector<uint32_t>* _generations = nullptr;

    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

/// Base of whatever handles point to, and of whatever owns signal connections or detached tasks.
/// A copy is another thing: it takes over none of those.
class Trackable {
public:
    Trackable();
    Trackable(const Trackable&);
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable();

    Lifetime Life() const;
    /// Lets a task run on by itself until it ends or this owner does. What it throws is logged.
    void Spawn(TaskBase&& task);
    /// Drops every task that was spawned here.
    void StopTasks();

protected:
    /// Ends the life ahead of the destructor: handles turn false and tasks are dropped.
    void Expire();

private:
    mutable Lifetime _life;  // taken on first use
    bool _expired = false;
    std::unique_ptr<TaskSet> _tasks;
};

[[noreturn]] void ThrowDeadHandle(const std::type_info& handleType);

/// The way to keep an object or component beyond a call: null once it is destroyed, and throws when followed then.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target), _life(target ? LifeOf(*target) : Lifetime()) {}
    Handle(T& target) : Handle(&target) {}
    template <class Derived>
        requires std::is_convertible_v<Derived*, T*>
    Handle(const Handle<Derived>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life.Alive() ? _target : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_life.Alive()) ThrowDeadHandle(typeid(T*));
        return _target;
    }

private:
    static Lifetime LifeOf(T& target) {
        if constexpr (std::is_base_of_v<Trackable, T>) {
            return target.Life();
        } else {
            return dynamic_cast<const Trackable&>(target).Life();  // an interface of a trackable thing
        }
    }

    T* _target = nullptr;
    Lifetime _life;
};

}  // namespace engine
