/*
 * Keeps a factor as a small fixed-point number: floats enter through the rounding constructor, raw
 * tenths through FromRawData, and both read back as the byte times 0.1.
 */
#pragma once

#include "framework/layer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace framework {

/// A multiplier from 0 to 25.5, kept in one byte as tenths.
class ByteMult {
public:
    // Only declared here, since the class is incomplete until its closing brace; the constexpr
    // definitions follow it.
    static const ByteMult Zero;
    static const ByteMult One;
    static const ByteMult MaxValue;

    static void Describe(TypeBuilder<ByteMult>& type);

    constexpr ByteMult() = default;
    explicit ByteMult(float value);
    static constexpr ByteMult FromRawData(uint8_t tenths) {
        ByteMult mult;
        mult._data = tenths;
        return mult;
    }

    constexpr uint8_t GetRawData() const { return _data; }
    // Implicit, so arithmetic on a multiplier yields a plain float, no longer clamped.
    constexpr operator float() const { return _data * 0.1f; }
    constexpr int32_t GetHashCode() const { return _data; }
    friend constexpr bool operator==(ByteMult, ByteMult) = default;

private:
    uint8_t _data = 0;
};

inline constexpr ByteMult ByteMult::Zero = FromRawData(0);
inline constexpr ByteMult ByteMult::One = FromRawData(10);
inline constexpr ByteMult ByteMult::MaxValue = FromRawData(UINT8_MAX);

}  // namespace framework
