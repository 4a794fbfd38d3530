#pragma once

#include "engine/basics.h"

namespace engine {

template <class T>
class TypeBuilder;

/// What a curve does outside the times of its keys. Only `Loop` and `PingPong` do more than hold the end value.
enum class EWrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// A point of a curve. Tangents are slopes; an infinite one makes a step.
struct Keyframe {
    static constexpr int32_t kWeightedIn = 1;
    static constexpr int32_t kWeightedOut = 2;

    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
    int32_t WeightedMode = 0;  // which of the two weights count
    float InWeight = 0;        // how far the tangent reaches, as a share of the segment
    float OutWeight = 0;

    bool operator==(const Keyframe&) const = default;
};

/// A keyed Hermite curve.
struct AnimationCurve {
    std::vector<Keyframe> Keys;  // by rising time
    EWrapMode PreWrapMode = EWrapMode::ClampForever;
    EWrapMode PostWrapMode = EWrapMode::ClampForever;

    static void Describe(TypeBuilder<AnimationCurve>& type);
    static AnimationCurve Constant(float startTime, float endTime, float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// Reads "[smooth|step] [loop|pingpong] key; key; ...", a key being "time value" or "time value in out". Keys
    /// without tangents are joined by straight lines, unless the first word says otherwise. Throws on other text.
    static AnimationCurve Parse(std::string_view text);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    /// The number of keys.
    int Length() const { return static_cast<int>(Keys.size()); }
    float EndTime() const { return Keys.empty() ? 0 : Keys.back().Time; }
    void AddKey(const Keyframe& key);

    bool operator==(const AnimationCurve&) const = default;
};

}  // namespace engine
