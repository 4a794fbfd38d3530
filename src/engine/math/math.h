#pragma once

// Left-handed: x right, y up, z forward. Angles are degrees, and positive pitch looks down.

#include <cmath>
#include <limits>
#include <numbers>

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/basics.h"

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;  // the identity by default
using Mat4 = glm::mat4;  // the identity by default

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Red, green, blue and opacity from 0 to 1, in sRGB.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// Reads "#RGB", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);
    /// "RRGGBBAA"
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle, from its least corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 Center;
    Vec3 Extents;  // half the size

    static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return Extents * 2.0f; }
    bool Contains(Vec3 point) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The box around this one after `matrix` has moved it.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 Origin;
    Vec3 Direction = kForward;  // of length 1

    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

// Rounding and casts

/// Halves go to the even neighbour.
inline float RoundHalfEven(float value) {
    return std::nearbyint(value);
}
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

/// Cuts the fraction off. What is out of range gives the nearest limit, and NaN gives 0.
template <class Integer = int>
constexpr Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}
/// Cuts the fraction off and keeps the low bits, as packing an angle into a byte needs.
template <class Integer>
constexpr Integer TruncateWrapping(double value) {
    return static_cast<Integer>(Truncate<int64_t>(value));
}
inline int RoundToInt(double value) {
    return Truncate(RoundHalfEven(value));
}
inline int FloorToInt(double value) {
    return Truncate(std::floor(value));
}
inline int CeilToInt(double value) {
    return Truncate(std::ceil(value));
}

// Scalars

/// The one clamp of the game. Unlike std::clamp, defined for `min` above `max`: the lower limit is tested first, so
/// an empty range gives `min`. Not-a-number gives `min` too.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (!(value >= min)) return min;
    return value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}
template <class T>
constexpr T LerpUnclamped(T from, T to, float t) {
    return from + (to - from) * t;
}
/// Every Lerp clamps `t` to 0..1.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the two, from 0 to 1; 0 when they are equal. Worked out in double, so that two close
/// ends far from zero still divide well.
constexpr float InverseLerp(float from, float to, float value) {
    if (from == to) return 0;
    return Clamp01(static_cast<float>((double{value} - from) / (double{to} - from)));
}
bool Approximately(float a, float b);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// Wraps into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to the other, -180 to 180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);

/// A critically damped spring that arrives in about `smoothTime` seconds. The caller keeps `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta,
                 float maxSpeed = kInfinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float delta,
                      float maxSpeed = kInfinity);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float delta, float maxSpeed = kInfinity);

// Vectors

Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color Lerp(Color from, Color to, float t);
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrLength(Vec3 v) {
    return Dot(v, v);
}
inline float SqrLength(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}
inline float Length(Vec3 v) {
    return std::sqrt(SqrLength(v));
}
inline float Length(Vec2 v) {
    return std::sqrt(SqrLength(v));
}
float Distance(Vec3 a, Vec3 b);
float Distance(Vec2 a, Vec2 b);
/// Zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);
/// The same with no height.
inline Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
float Angle(Vec3 a, Vec3 b);
/// Positive when the turn is clockwise, seen from the tip of `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

// Rotations

/// Rolls about z, then pitches about x, then yaws about y.
Quat Euler(float pitch, float yaw, float roll);
Quat Euler(Vec3 angles);
/// Pitch, yaw and roll, each from 0 to 360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float angle, Vec3 axis);
/// The identity when `forward` is zero.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxAngle);
float Angle(Quat a, Quat b);

// Matrices

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);
Mat4 Inverse(const Mat4& matrix);
Vec3 MultiplyPoint(const Mat4& matrix, Vec3 point);
Vec3 MultiplyVector(const Mat4& matrix, Vec3 vector);

}  // namespace engine
