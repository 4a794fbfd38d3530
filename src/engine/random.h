#pragma once

#include "engine/math/math.h"

namespace engine {

/// A seeded stream of chance that gives the same numbers on every machine.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : _state(seed) {}

    uint64_t Bits();
    /// From 0 up to, but not including, 1.
    float Value();
    /// From `min` up to, but not including, `max`; `min` when the two are equal.
    int Range(int min, int max);
    float Range(float min, float max);

private:
    uint64_t _state;
};

/// The game's source of chance. Unpredictable unless it is seeded (--seed, tests). Not for secrets.
class Random {
public:
    static void Seed(uint64_t seed);
    static RandomStream& Stream();

    static float Value() { return Stream().Value(); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Quat Rotation();
};

}  // namespace engine
