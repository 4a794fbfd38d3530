/*
 * Turns keyframes, parsed from text or added one by one, into a value for a given time. Evaluate
 * folds a time outside the keys back into their range if the wrap mode asks for it, then finds the
 * two neighbouring keys and blends them with a cubic. The search needs Keys sorted by time, which
 * Parse enforces and AddKey preserves.
 */
#include "engine/math/curve.h"

#include <cmath>
#include <limits>

#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kPlainWeight = 1.0f / 3;  // with it, a Bezier segment is the Hermite one

float CubicBezier(float a, float b, float c, float d, float t) {
    const float s = 1 - t;
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

/// The parameter at which a weighted segment has covered `share` of its time.
float SegmentParameter(float share, float outWeight, float inWeight) {
    constexpr int kBisections = 24;
    // With a third on both sides the time controls lie at 0, 1/3, 2/3 and 1, where time equals the
    // parameter, so no search is needed.
    if (outWeight == kPlainWeight && inWeight == kPlainWeight) return share;
    float low = 0;
    float high = 1;
    // Halving relies on time rising with the parameter, as it does for weights from 0 to 1; 24
    // rounds narrow the range to 2^-24.
    for (int step = 0; step < kBisections; ++step) {
        const float middle = (low + high) / 2;
        (CubicBezier(0, outWeight, 1 - inWeight, 1, middle) < share ? low : high) = middle;
    }
    return low;
}

float EvaluateSegment(const Keyframe& from, const Keyframe& to, float time) {
    // An infinite tangent on either side makes a step: the left value holds until the next key's
    // time.
    if (std::isinf(from.OutTangent) || std::isinf(to.InTangent)) return from.Value;
    const float span = to.Time - from.Time;
    const float outWeight = from.WeightedMode & Keyframe::kWeightedOut ? from.OutWeight : kPlainWeight;
    const float inWeight = to.WeightedMode & Keyframe::kWeightedIn ? to.InWeight : kPlainWeight;
    const float rise = to.Value - from.Value;  // relative to the first key, a flat segment is exactly flat
    // The span is not 0 here, because Evaluate picks `to` later than the time and `from` no later
    // than it.
    const float t = SegmentParameter((time - from.Time) / span, outWeight, inWeight);
    return from.Value +
           CubicBezier(0, from.OutTangent * span * outWeight, rise - to.InTangent * span * inWeight, rise, t);
}

float WrapCurveTime(float time, float start, float end, EWrapMode mode) {
    const float span = end - start;
    if (span <= 0 || (mode != EWrapMode::Loop && mode != EWrapMode::PingPong)) return time;
    const float period = mode == EWrapMode::Loop ? span : 2 * span;
    // Rounding down also brings times before the start into range. Over 0 to 2, looping takes -0.5
    // to 1.5 and 5 to 1; ping-pong has a period of 4 and folds 3 back to 1.
    const float phase = time - start - std::floor((time - start) / period) * period;
    return start + (phase > span ? period - phase : phase);
}

float SlopeBetween(const Keyframe& from, const Keyframe& to) {
    return to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0;
}

enum class EKeyJoint : uint8_t { Straight, Smooth, Step };

void DeriveTangents(std::vector<Keyframe>& keys, size_t index, EKeyJoint joint) {
    Keyframe& key = keys[index];
    const Keyframe& before = keys[index > 0 ? index - 1 : index];
    const Keyframe& after = keys[std::min(index + 1, keys.size() - 1)];
    key.InTangent = SlopeBetween(before, key);
    key.OutTangent = joint == EKeyJoint::Step ? std::numeric_limits<float>::infinity() : SlopeBetween(key, after);
    if (joint != EKeyJoint::Smooth) return;
    // Flat at a peak, valley or plateau, and also at the first and last keys, where the key stands
    // in for its missing neighbour and that slope is 0. Otherwise, slopes of 1 and 2 over equal
    // times give 1.5.
    const bool turns = key.InTangent * key.OutTangent <= 0;
    key.InTangent = key.OutTangent = turns ? 0 : SlopeBetween(before, after);
}

}  // namespace

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& type) {
    type.Parser(&Parse);
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return EaseInOut(startTime, value, endTime, value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve = EaseInOut(startTime, startValue, endTime, endValue);
    curve.Keys[0].OutTangent = curve.Keys[1].InTangent = SlopeBetween(curve.Keys[0], curve.Keys[1]);
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {.Keys = {{startTime, startValue}, {endTime, endValue}}};
}

// The joint word comes before the wrap word: "smooth loop 0 0; 1 1; 2 0" loops at both ends, and
// its middle key gets a flat tangent, as the slopes 1 and -1 turn there.
AnimationCurve AnimationCurve::Parse(std::string_view text) {
    const auto takeWord = [&text](std::string_view word) {
        text = TrimView(text);
        if (!text.starts_with(word)) return false;
        text.remove_prefix(word.size());
        return true;
    };
    AnimationCurve curve;
    EKeyJoint joint = EKeyJoint::Straight;
    if (takeWord("smooth")) joint = EKeyJoint::Smooth;
    if (takeWord("step")) joint = EKeyJoint::Step;
    if (takeWord("loop")) curve.PreWrapMode = curve.PostWrapMode = EWrapMode::Loop;
    if (takeWord("pingpong")) curve.PreWrapMode = curve.PostWrapMode = EWrapMode::PingPong;

    std::vector<size_t> withoutTangents;
    for (const std::string& key : Split(text, ';', ESplit::SkipEmpty)) {
        std::vector<float> numbers;
        for (const std::string& word : SplitAny(key, kWhiteSpace, ESplit::SkipEmpty)) {
            numbers.push_back(engine::Parse<float>(word));
        }
        if (numbers.size() != 2 && numbers.size() != 4) throw std::invalid_argument("Not a curve key: " + key);
        // Equal times are allowed and make a jump: with "0 0; 1 0; 1 5; 2 5" the value at time 1
        // is 5, from the later of the two keys.
        if (!curve.Keys.empty() && numbers[0] < curve.EndTime())
            throw std::invalid_argument("Key out of order: " + key);
        if (numbers.size() == 2) withoutTangents.push_back(curve.Keys.size());
        numbers.resize(4);
        curve.Keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    // Waits until all keys are read, since a tangent also depends on the key after it.
    for (const size_t index : withoutTangents) DeriveTangents(curve.Keys, index, joint);
    return curve;
}

float AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0;
    const float start = Keys.front().Time;
    if (time < start || time > EndTime()) {
        time = WrapCurveTime(time, start, EndTime(), time < start ? PreWrapMode : PostWrapMode);
    }
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Keyframe::Time);
    // These two checks clamp a time that was not wrapped to the first or last value; a curve with
    // a single key ends here too.
    if (next == Keys.begin()) return Keys.front().Value;
    if (next == Keys.end()) return Keys.back().Value;
    return EvaluateSegment(*(next - 1), *next, time);
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // Goes in after keys of the same time, so the newest one decides the value at that time.
    Keys.insert(std::ranges::upper_bound(Keys, key.Time, {}, &Keyframe::Time), key);
}

}  // namespace engine
