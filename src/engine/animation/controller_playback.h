#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/pose_binding.h"

namespace engine {

/// Where one animator has got to in its controller, and the pose that follows from it.
class ControllerPlayback {
public:
    /// What a step brought about, besides the pose.
    struct Outcome {
        std::vector<AnimationEvent> Events;
        Vec3 RootTravel;  // in the space of the root bone's parent
        Quat RootTurn;    // about that space's up axis
    };

    explicit ControllerPlayback(Animator::ControllerRef controller);

    /// Back to the default states and parameters.
    void Restart();
    /// Takes transitions, moves the states on and writes the pose to the objects below `root`.
    Outcome Advance(Object& root, float seconds);
    /// Puts the objects back as they were found.
    void RestoreRestPose() const;
    Object* RootBone() const;

    void Enter(AnimatorId state, float normalizedTime, float fadeSeconds);
    /// The states that a layer is blending, the oldest first.
    std::vector<AnimatorStateInfo> StatesOf(int layer) const;
    void SetLayerWeight(int layer, float weight);

    std::vector<double> Parameters;

private:
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    struct Playing {
        float ClipTime() const;
        float Weight() const { return fadeSeconds > 0 ? Clamp01(age / fadeSeconds) : 1; }

        const State* state;
        float time = 0;  // seconds of the clip, counted through its loops
        float previousTime = 0;
        float age = 0;
        float fadeSeconds = 0;
        mutable std::vector<uint32_t> keys;  // by track of the clip: the key that its last sample came to
    };
    struct Layer {
        void Enter(size_t state, float normalizedTime, float fadeSeconds);

        const AnimatorController::Layer* design;
        float weight;
        std::vector<Playing> playing;  // each fades in over the blend of those before it
        std::vector<bool> moves;       // by channel: whether the mask lets it through
    };

    void Bind(Object& root);
    const Transition* DueTransition(const Layer& layer) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    void TakeTransitions();
    void MoveOn(Layer& layer, float seconds, std::vector<AnimationEvent>& events) const;
    void Overlay(const Layer& layer, const Playing& playing, AnimationPose& pose) const;
    void BlendLayer(const Layer& layer, AnimationPose& pose);
    void Mix(AnimationPose& pose, const AnimationPose& towards, float share) const;

    Animator::ControllerRef _controller;
    std::vector<Layer> _layers;
    std::optional<PoseBinding> _binding;
    AnimationPose _pose, _blend, _own;  // kept from step to step, so that their memory is not taken again
};

}  // namespace engine
