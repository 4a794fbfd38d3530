#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/layer.h"

namespace framework {

/// Takes the object's own first collider, then the other one.
using TriggerCallback = Callback<Collider*, Collider*>;

/// Passes on what enters and leaves its object's trigger.
class TriggerEvents final : public Component, public ITriggerListener {
public:
    void OnTriggerEnter(Collider& other) override { Enter(Owner().Get<Collider>(), &other); }
    void OnTriggerExit(Collider& other) override { Exit(Owner().Get<Collider>(), &other); }

    TriggerCallback Enter;
    TriggerCallback Exit;
};

/// Passes on what enters its object's trigger.
class TriggerEnterEvent final : public Component, public ITriggerListener {
public:
    void OnTriggerEnter(Collider& other) override { Handler(Owner().Get<Collider>(), &other); }

    TriggerCallback Handler;
};

/// Passes on the collisions of its object as they begin.
class CollisionEnterEvent final : public Component, public ICollisionListener {
public:
    void OnCollisionEnter(const Collision& collision) override { Handler(collision); }

    Callback<const Collision&> Handler;
};

}  // namespace framework
