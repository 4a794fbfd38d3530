#pragma once

#include "engine/scene/object.h"
#include "framework/pools/pool_base.h"
#include "gamedata/ids/entity_type.h"
#include "scene/layer.h"

namespace scene {

/// Which build of an entity's view an object is.
enum class ViewVariant : int32_t {
    Default,  // for a character, the whole body
    View1,    // first person
    View3,    // third person
    Icon,
    _Count,
};

/// The scene layers that only the views know.
struct ViewLayers {
    static constexpr int kHands = 9;   // drawn over the world, by a camera of their own
    static constexpr int kScope = 12;  // drawn by no camera
    static constexpr int kBreakables = 19;
    static constexpr int kBreakablesMask = 1 << kBreakables;
};

/// Base of whatever shows one thing of the game: a character, a rifle, a part, a hat.
class EntityView : public Component, public IPoolable {
public:
    static void Describe(TypeBuilder<EntityView>& type);

    gamedata::EntityType EntityType() const { return _id; }
    /// A view stays what its template says it is.
    void SetId(gamedata::EntityType /*entityType*/) {}

    // These reach every renderer under it, on its own materials.
    void SetLight(Color color);
    void SetRenderQueue(int queue);
    void ResetRenderQueue();

    void OnGetFromPool() override {}
    void OnPutToPool() override {}
    virtual void Dispose() {}

    ViewVariant Variant = ViewVariant::Default;

private:
    gamedata::EntityType _id;
};

/// A scope, a suppressor or a magazine on a rifle.
class WeaponPartView : public EntityView {
public:
    static void Describe(TypeBuilder<WeaponPartView>& type);
};

/// Grows the bounds of its object's mesh, for all who share that mesh, so that it is culled later.
class BoundsExtender final : public Component {
public:
    void Awake() override;
};

/// Switches its object off a while after it was switched on.
class DisableTimeout final : public Component {
public:
    static void Describe(TypeBuilder<DisableTimeout>& type);

    void Activate();
    void Update() override;

private:
    float _duration = 1;  // seconds
    float _time = 0;      // left
};

}  // namespace scene
