#pragma once

#include "engine/animation/constraints.h"
#include "engine/entities/entity.h"
#include "engine/tween/tween.h"
#include "scene/layer.h"

namespace battle {
class MobData;
class MoveData;
class ShootPoint;
}  // namespace battle

namespace scene {

class MobView;

/// Turns a standing character towards where its mob aims, by a rig that it blends in and out.
class AimMobView final : public Component {
public:
    static void Describe(TypeBuilder<AimMobView>& type);

    void EnableAimRig(std::optional<float> enableTime = {});
    void DisableAimRig(std::optional<float> disableTime = {});

    void Awake() override;
    /// Follows each presentation update of the mob view.
    void MobViewOnAfterPresentationUpdate(Entity entity, const MobData& mob, MobView& view);
    static const ShootPoint* GetCurrentShootPoint(const MoveData& move);

    Handle<Rig> AimRig;
    Handle<Object> TargetObject;
    float EnableTime = 0.5f;  // seconds
    float DisableTime = 0.5f;

private:
    Tween BlendTo(float weight, float seconds);

    // Our rigs switch their own layer and a tween is held by its handle, so no rig builder, layer or tween id is kept.
    Handle<MobView> _mobView;
    Tween _blend;
    bool _oldAiming = false;
};

/// Lends parts of a weapon to the character that takes it, until the weapon is switched off.
class HandViewMover final : public Component {
public:
    struct MoveJob {
        static void Describe(TypeBuilder<MoveJob>& type);

        Handle<Object> What;
        std::string NewParent;  // a path from any of the weapon's ancestors
    };

    static void Describe(TypeBuilder<HandViewMover>& type);
    /// Follows the path from `parent`, or else from the nearest ancestor of it that has such a descendant.
    static Object* FindParent(Object* parent, std::string_view name);

    void Move();
    void OnDisable() override;

private:
    std::vector<MoveJob> _moves;
};

/// Turns the pitch that a clip has given its source into a roll of its own object.
class PeekRotation final : public Component {
public:
    static void Describe(TypeBuilder<PeekRotation>& type);

    void LateUpdate() override;

private:
    Handle<Object> _source;
};

}  // namespace scene
