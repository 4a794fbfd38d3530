#pragma once

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"

namespace engine {

class Object;
struct MetaValue;
template <class T>
class TypeBuilder;

/// Maps what lies inside an object that is being copied to its counterpart in the copy, and anything else to itself.
class CopyMap {
public:
    Trackable* Of(Trackable* original) const;
    template <class T>
    Handle<T> operator()(const Handle<T>& original) const {
        return static_cast<T*>(Of(original.Get()));
    }

    std::unordered_map<const Trackable*, Trackable*> Copies;
};

/// A piece of behaviour or data on an object. The engine calls the hooks; what one throws is logged.
class Component : public Trackable, Pinned {
public:
    Object& Owner() const { return *_owner; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _live; }
    bool IsAwake() const { return _awake; }

    /// Takes it off its object at the end of the frame.
    void Destroy();
    void DestroyImmediate();

    /// Like Spawn, but the task also stops when the object is deactivated.
    void StartRoutine(TaskBase&& routine);
    void StopRoutines();

    /// Itself under its most derived description; empty when its class has none.
    MetaValue Meta();
    std::string TypeName() const;

    // Hooks. Activating an object runs all its Awakes, parents first, and then all its OnEnables.

    /// Once, when its object is first active, even if it is disabled itself.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before its first update.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only for a component that has woken up.
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Its object, or one above it, has got another parent.
    virtual void OnParentChanged() {}
    /// A child of its object was added, removed, moved among its siblings, or switched on or off.
    virtual void OnChildrenChanged() {}
    /// A file has set its fields, references excepted. Objects that it makes now can be referred to by that file.
    virtual void OnLoaded() {}
    /// It is a copy and has got the described fields of `original`; it takes any other state here.
    virtual void OnCopied(const Component& /*original*/, const CopyMap& /*map*/) {}

    /// A component with no object yet. Use Object::Add.
    template <class T, class... Args>
    static std::unique_ptr<T> New(Args&&... args) {
        using Inherited = void (Component::*)();
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Only a class that overrides a per-frame hook costs a call in each frame.
        static_cast<Component&>(*component)._ticks = {
            !requires {requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>;
    }
    , !requires { requires std::is_same_v<decltype(&T::Update), Inherited>; },
        !requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; }
};
return component;
}  // namespace engine

private:
friend class Object;
friend class SceneGraph;

Object* _owner = nullptr;
std::unique_ptr<TaskSet> _routines;
std::array<bool, 3> _ticks{};   // by ETick: whether it has that hook
std::array<bool, 3> _listed{};  // by ETick: whether it stands in that list
bool _enabled = true;
bool _awake = false;
bool _live = false;
bool _started = false;
bool _destroyed = false;
}
;

}  // namespace engine
