/*
 * Draws numbers, points and rotations from seeded streams. The static helpers share one stream, so
 * adding or reordering draws changes what a seeded run gets afterwards.
 */
#include "engine/random.h"

#include <random>

#include "engine/frame/runtime.h"

namespace engine {
namespace {

struct SharedChance {
    RandomStream Stream{uint64_t{std::random_device()()} << 32 | std::random_device()()};
};

}  // namespace

uint64_t RandomStream::Bits() {  // SplitMix64
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

float RandomStream::Value() {
    constexpr int kDigits = std::numeric_limits<float>::digits;
    // Keeps the top 24 bits, as many as a float holds exactly. The largest result is (2^24 - 1) /
    // 2^24, so rounding cannot reach 1.
    return static_cast<float>(Bits() >> (64 - kDigits)) / (1 << kDigits);
}

int RandomStream::Range(int min, int max) {
    if (min == max) return min;
    // 64 bits hold the span of any two ints. With `max` below `min` it counts down: `Range(5, 2)`
    // gives 5, 4 or 3.
    const int64_t span = int64_t{max} - min;
    const auto step = static_cast<int64_t>(Bits() % static_cast<uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float RandomStream::Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

void Random::Seed(uint64_t seed) {
    Stream() = RandomStream(seed);
}

RandomStream& Random::Stream() {
    return Service<SharedChance>().Stream;
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * kPi);
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 Random::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 Random::OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * kPi);
    // Equal bands of height cover equal areas of a sphere, so an even height gives even
    // directions.
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quat Random::Rotation() {
    const Quat aim = LookRotation(OnUnitSphere());
    return aim * AngleAxis(Range(0.0f, 360.0f), kForward);
}

}  // namespace engine
