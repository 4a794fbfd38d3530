#pragma once

#include <limits>

#include "engine/math/math.h"
#include "framework/layer.h"

namespace framework {

/// The clamping and rounding rules that design data, battle and profile share.
struct MathUtils {
    /// The engine's clamp, for limits that the design data gives: throws when min is above max, which there is a
    /// fault of the data. Not-a-number gives min.
    template <class T>
    static constexpr T Clamp(T val, std::type_identity_t<T> min, std::type_identity_t<T> max) {
        if (max < min) throw std::invalid_argument("<max> must be greater of <min>!");
        return engine::Clamp(val, min, max);
    }
    static constexpr uint8_t ClampByte(int val) { return static_cast<uint8_t>(Clamp(val, 0, UINT8_MAX)); }
    static constexpr uint8_t ClampByte(double val) { return static_cast<uint8_t>(Clamp(val, 0.0, UINT8_MAX)); }
    static constexpr uint16_t ClampUInt16(int val) { return static_cast<uint16_t>(Clamp(val, 0, UINT16_MAX)); }
    static constexpr float Clamp01(float value) { return engine::Clamp01(value); }

    /// Halves go to the even neighbour.
    static int RoundToInt(float value) { return engine::RoundToInt(value); }
    static int FloorToInt(float value) { return engine::FloorToInt(value); }
    static float Ceil(float value) { return std::ceil(value); }

    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Lerp(float a, float b, float t) { return engine::Lerp(a, b, t); }
    static constexpr float InverseLerp(float a, float b, float value) { return engine::InverseLerp(a, b, value); }
    /// Moved by whole turns into -180 to 180, both included.
    static float WrapAngle(float degrees);
    static constexpr uint32_t SafeSubstraction(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }
};

/// Counters that stop at the ends of their type instead of wrapping.
template <class T>
struct SaturatingCounter {
    static constexpr void SafeIncrease(T& value, int64_t delta) {
        value = static_cast<T>(std::clamp<int64_t>(value + delta, 0, std::numeric_limits<T>::max()));
    }
    static constexpr void SafeDecrease(T& value, int64_t delta) { SafeIncrease(value, -delta); }
};

using ByteExtensions = SaturatingCounter<uint8_t>;
using UInt16Extensions = SaturatingCounter<uint16_t>;
using UInt32Extensions = SaturatingCounter<uint32_t>;

/// Distances on the map.
struct Vector3Extensions {
    static float SquareDistanceTo(Vec3 obj, Vec3 vec) { return SqrLength(obj - vec); }
    static Vec3 DiscardY(Vec3 input) { return Flat(input); }
};

/// Keeps the tables of design records within their allowed lengths.
struct ValidationUtils {
    template <class T>
    static std::vector<T> LimitArray(std::vector<T> array, size_t minSize, size_t maxSize, bool alwaysMaxSize = false) {
        array.resize(alwaysMaxSize || array.size() > maxSize ? maxSize : std::max(array.size(), minSize));
        return array;
    }
};

}  // namespace framework
