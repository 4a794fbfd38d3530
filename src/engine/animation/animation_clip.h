#pragma once

#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {

enum class EAnimatedProperty : uint8_t { Position, Rotation, Scale, Active, Field, Parameter };

/// One thing that clips move. Its value is four numbers; a rotation is a quaternion as x y z w.
struct AnimationChannel {
    std::string Target;  // a path or a name below the animated object
    EAnimatedProperty Property = EAnimatedProperty::Position;
    std::string Member;  // "Component.field", or the name of a parameter

    bool operator==(const AnimationChannel&) const = default;
};

/// The keys of one channel.
struct AnimationTrack {
    Vec4 Sample(float time) const;
    /// The same, where `key` holds the key that the last sample of this track came to. Played on, a track mostly finds
    /// its time between the same two keys as the frame before, or the next two, and it looks there first.
    Vec4 Sample(float time, uint32_t& key) const;

    AnimationChannel Channel;
    std::vector<float> Times;  // rising
    std::vector<Vec4> Values;
    AnimationCurve Curve;  // in place of the keys, for a parameter
    EEase Ease = EEase::Linear;
    bool IsStepped = false;
    bool HasEulerKeys = false;  // so that it may turn by more than half a circle between two keys
};

struct AnimationEvent {
    float Time = 0;
    std::string Name;
    std::string Argument;
};

/// Tracks and events over a length of time. docs/animation.md has the file format.
struct AnimationClip {
    /// An XML clip, or an animation of a model ("models/x.glb#Run"). Shared; throws for a missing or faulty one.
    static std::shared_ptr<const AnimationClip> Load(std::string_view address);

    float Length = 0;
    bool Loops = false;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events;
};

}  // namespace engine
