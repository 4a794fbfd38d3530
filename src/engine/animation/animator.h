#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/scene/object.h"

namespace engine {

class ControllerPlayback;

enum class EAnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

struct AnimatorStateInfo {
    bool IsName(AnimatorId name) const { return Name == name; }
    bool IsTag(AnimatorId tag) const { return Tag == tag; }

    AnimatorId Name;
    AnimatorId Tag;
    float NormalizedTime = 0;  // in clip lengths; it grows past 1
    float Length = 0;          // seconds
};

/// A component with this interface, on an animator's object, takes over the applying of root motion.
class IRootMotionListener {
public:
    virtual void OnAnimatorMove() = 0;

protected:
    ~IRootMotionListener() = default;
};

/// Plays a controller on its object and those below it. A name that the controller lacks reads as 0 and cannot be set.
class Animator final : public Component {
public:
    using ControllerRef = std::shared_ptr<const AnimatorController>;

    static void Describe(TypeBuilder<Animator>& type);

    const ControllerRef& Controller() const { return _controller; }
    /// Another controller starts from its default states, and takes over the parameters of the same names.
    void SetController(ControllerRef controller);
    /// Starts over: looks the bones up anew, and resets states and parameters.
    void Rebind();

    bool HasParameter(AnimatorId id) const;
    int GetInteger(AnimatorId id) const { return Truncate(Parameter(id)); }
    float GetFloat(AnimatorId id) const { return static_cast<float>(Parameter(id)); }
    bool GetBool(AnimatorId id) const { return Parameter(id) != 0; }
    void SetInteger(AnimatorId id, int value) { SetParameter(id, value); }
    void SetFloat(AnimatorId id, float value) { SetParameter(id, value); }
    void SetBool(AnimatorId id, bool value) { SetParameter(id, value); }
    void SetTrigger(AnimatorId id) { SetParameter(id, 1); }
    void ResetTrigger(AnimatorId id) { SetParameter(id, 0); }

    /// Jumps or fades to a state, in the first layer that has it.
    void Play(AnimatorId state, float normalizedTime = 0);
    void CrossFade(AnimatorId state, float seconds);
    /// During a fade the current state is still the one that fades out. Empty for a layer that does not exist.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    AnimatorStateInfo NextState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    void SetLayerWeight(int layer, float weight);

    Object* FindBone(std::string_view name) const { return Owner().FindDeep(name); }

    // The root motion of the last frame, in the world.
    Vec3 DeltaPosition() const { return _deltaPosition; }
    Quat DeltaRotation() const { return _deltaRotation; }
    Vec3 Velocity() const { return _velocity; }
    /// About the axis of the turn, in degrees a second.
    Vec3 AngularVelocity() const { return _angularVelocity; }
    Vec3 RootPosition() const { return Owner().Position() + _deltaPosition; }
    Quat RootRotation() const { return _deltaRotation * Owner().Rotation(); }
    void ApplyBuiltinRootMotion();

    /// Moves on and writes the pose. The frame loop does it once a frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    Signal<const AnimationEvent&> EventFired;
    float Speed = 1;
    EAnimatorUpdateMode UpdateMode = EAnimatorUpdateMode::Normal;
    bool ApplyRootMotion = false;

private:
    /// Null without a controller.
    ControllerPlayback* Playback() const;
    double Parameter(AnimatorId id) const;
    void SetParameter(AnimatorId id, double value);
    std::vector<AnimatorStateInfo> StatesOf(int layer) const;
    /// The owner's first, looked for again only once its components have changed.
    IRootMotionListener* RootMotionListener();

    ControllerRef _controller;
    mutable std::shared_ptr<ControllerPlayback> _playback;
    Vec3 _deltaPosition;
    Quat _deltaRotation;
    Vec3 _velocity;
    Vec3 _angularVelocity;
    IRootMotionListener* _rootMotionListener = nullptr;
    std::optional<uint32_t> _listenerFoundIn;  // the owner's version of its components
};

}  // namespace engine
