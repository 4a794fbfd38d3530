/*
 * Maps a share of time to a share of change. Eased splits the EEase value into a family and a form
 * by its position in the enum, and EasedIn holds one in-curve per family, from which the out and
 * in-out forms are made by mirroring. The order of EEase, EEaseFamily and EEaseForm must therefore
 * stay in step.
 */
#include "engine/tween/ease.h"

#include "engine/math/math.h"

namespace engine {
namespace {

/// Each has an in, an out and an in-out form, in the order of EEase.
enum class EEaseFamily : uint8_t { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class EEaseForm : uint8_t { In, Out, InOut, Count };

/// A fall and three ever smaller hops, each a parabola.
float Bounces(float t) {
    struct Hop {
        float end;
        float middle;
        float lowest;
    };
    constexpr float kSpan = 2.75f;
    constexpr Hop kHops[] = {{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {kSpan, 2.625f, 0.984375f}};
    const float time = t * kSpan;
    for (const Hop& hop : kHops) {
        // Neighbouring parabolas meet at height 1. For t = 0.5, time is 1.375, in the second hop:
        // 0.125 squared + 0.75 = 0.765625.
        if (time < hop.end) return (time - hop.middle) * (time - hop.middle) + hop.lowest;
    }
    return 1;
}

float EasedIn(EEaseFamily family, float t) {
    constexpr float kDoublings = 10;
    constexpr float kElasticPeriod = 0.3f;
    constexpr float kOvershoot = 1.70158f;  // swings out by a tenth
    switch (family) {
        case EEaseFamily::Sine: return 1 - std::cos(t * kPi / 2);
        case EEaseFamily::Quad: return t * t;
        case EEaseFamily::Cubic: return t * t * t;
        case EEaseFamily::Quart: return t * t * t * t;
        case EEaseFamily::Quint: return t * t * t * t * t;
        case EEaseFamily::Expo: return std::exp2(kDoublings * (t - 1));
        case EEaseFamily::Circ: return 1 - std::sqrt(1 - t * t);
        case EEaseFamily::Elastic: return EasedIn(EEaseFamily::Expo, t) * std::cos((t - 1) * 2 * kPi / kElasticPeriod);
        case EEaseFamily::Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        // Bounces is an out-curve, so it is mirrored here, and the out form mirrors it back.
        case EEaseFamily::Bounce: return 1 - Bounces(1 - t);
    }
    return t;
}

}  // namespace

float Eased(EEase ease, float t) {
    // The ends are settled here because some curves miss them: Expo at 0 would give 2^-10.
    if (t <= 0 || t >= 1 || ease == EEase::Linear) return Clamp01(t);
    // OutCubic is 9 and InSine 2, so the index is 7: family 7 / 3 = 2 (Cubic), form 7 % 3 = 1
    // (Out).
    const int index = static_cast<int>(ease == EEase::Unset ? EEase::OutQuad : ease) - static_cast<int>(EEase::InSine);
    const auto family = static_cast<EEaseFamily>(index / static_cast<int>(EEaseForm::Count));
    switch (static_cast<EEaseForm>(index % static_cast<int>(EEaseForm::Count))) {
        case EEaseForm::In: return EasedIn(family, t);
        case EEaseForm::Out: return 1 - EasedIn(family, 1 - t);
        default: return t < 0.5f ? EasedIn(family, 2 * t) / 2 : 1 - EasedIn(family, 2 - 2 * t) / 2;
    }
}

}  // namespace engine
