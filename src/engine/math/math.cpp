/*
 * Implements the larger colour, box, scalar, vector, rotation and matrix functions as free
 * functions and methods that keep no state. A few of them carry the rest: the angle functions go
 * through DeltaAngle and Repeat, the float springs through the Vec3 one, and directions through
 * Normalized. A zero vector therefore stands for "no direction", and the rotation functions test
 * for it before they build anything. The only thing that lasts from call to call is the velocity
 * that a caller of SmoothDamp keeps.
 */
#include "engine/math/math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr float kShortestDirection = 1e-5f;
constexpr float kAlmostOne = 0.999999f;

// The limit is absolute, so a vector 5e-6 long gives zero instead of a direction made of rounding
// noise. A not-a-number length fails the comparison and gives zero too.
template <class Vector>
Vector NormalizedOrZero(Vector v) {
    const float length = Length(v);
    return length > kShortestDirection ? v / length : Vector(0);
}

// Expects length 1. Within about 26 degrees of vertical the cross with kUp gets short, so it
// switches to the z axis; its sign makes both straight up and straight down give kRight.
Vec3 AnyPerpendicular(Vec3 v) {
    return Normalized(Cross(std::abs(v.y) < 0.9f ? kUp : (v.y > 0 ? -kForward : kForward), v));
}

}  // namespace

// Short forms are widened until eight digits remain: "#f80" becomes "ff8800", then "ff8800ff",
// which is opaque. The byte count refuses other lengths.
std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    std::string digits(text.substr(1));
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "ff";
    const std::optional<Bytes> bytes = engine::FromHex(digits);
    if (!bytes || bytes->size() != 4) return std::nullopt;
    const auto channel = [&](size_t index) { return static_cast<float>((*bytes)[index]) / 255; };
    return Color{channel(0), channel(1), channel(2), channel(3)};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
    return ToUpper(engine::ToHex(std::array{byte(r), byte(g), byte(b), byte(a)}));
}

// Points on the faces count as inside.
bool Bounds::Contains(Vec3 point) const {
    const Vec3 offset = glm::abs(point - Center);
    return offset.x <= Extents.x && offset.y <= Extents.y && offset.z <= Extents.z;
}

// Works on corners, so the centre shifts as well: a side from 0 to 2 that takes in 6 becomes
// centre 3, extent 3.
void Bounds::Encapsulate(Vec3 point) {
    *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

// Summing the absolute columns gives the reach along each world axis without moving eight corners.
// A quarter turn about y takes extents (1, 2, 3) to (3, 2, 1). The matrix must be affine.
Bounds Bounds::Transformed(const Mat4& matrix) const {
    Vec3 extents;
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vec3(matrix[axis])) * Extents[axis];
    return {MultiplyPoint(matrix, Center), extents};
}

// The tolerance grows with the larger number: 0.001 at 1000, but only 1e-13 between 0 and 1e-7,
// which therefore differ. The tiny floor lets two zeros pass the strict comparison.
bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::min());
}

// Flat at both ends: t = 0.25 gives a weight of 0.15625.
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

// Lands on the target instead of passing it. A negative step moves away: from 0 towards 10 by -3
// gives -3.
float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

// Floor, not truncation, brings negatives into range: -30 with length 360 gives 330. The clamp
// absorbs rounding at the ends and turns the not-a-number of a zero length into 0.
float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

// Folds a wave of twice the length: 4 with length 3 gives 2.
float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2) - length);
}

// From 10 to 350, Repeat gives 340, which becomes -20. An exact half turn stays +180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) <= maxStep ? target : current + Sign(turn) * maxStep;
}

// Carry `velocity` unchanged between calls; it is written on each step with a positive delta.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float delta, float maxSpeed) {
    if (delta <= 0) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    // The exact solution of x'' = -2wx' - w²x over one step.
    const float omega = 2 / smoothTime;
    const float decay = std::exp(-omega * delta);
    // The speed limit shortens the offset, so the spring pulls towards a nearer, provisional goal
    // at `current - offset`. An infinite limit leaves the offset whole.
    const Vec3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + omega * offset) * delta;
    const Vec3 next = current - offset + (offset + drift) * decay;
    // A positive dot means that the step went past the real target, so it stops there at rest
    // instead of swinging back.
    const bool overshoots = Dot(target - current, next - target) > 0;
    velocity = overshoots ? Vec3() : (velocity - omega * drift) * decay;
    return overshoots ? target : next;
}

// Runs the vector spring along the x axis, so the two cannot drift apart.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta, float maxSpeed) {
    Vec3 along = kRight * velocity;
    const Vec3 next = SmoothDamp(kRight * current, kRight * target, along, smoothTime, delta, maxSpeed);
    velocity = along.x;
    return next.x;
}

// Restates the target as the equal angle nearest to `current`. From 350 to 10 it heads for 370, so
// the result may leave 0 to 360.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float delta, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, delta, maxSpeed);
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}

float Distance(Vec2 a, Vec2 b) {
    return Length(a - b);
}

Vec3 Normalized(Vec3 v) {
    return NormalizedOrZero(v);
}

Vec2 Normalized(Vec2 v) {
    return NormalizedOrZero(v);
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    return Length(v) > maxLength ? Normalized(v) * maxLength : v;
}

Vec2 ClampLength(Vec2 v, float maxLength) {
    return Length(v) > maxLength ? Normalized(v) * maxLength : v;
}

// The zero test matters for a negative step, which would otherwise divide by zero when already at
// the target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const float distance = Distance(current, target);
    return distance == 0 || distance <= maxStep ? target : current + (target - current) * (maxStep / distance);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    normal = Normalized(normal);
    return v - normal * Dot(v, normal);
}

// Both arguments of atan2 scale with the two lengths, so these cancel and the inputs need not be
// normalized. It stays accurate near 0 and 180, where an arc cosine loses digits.
float Angle(Vec3 a, Vec3 b) {
    if (SqrLength(a) == 0 || SqrLength(b) == 0) return 0;
    return std::atan2(Length(Cross(a, b)), Dot(a, b)) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Quat Euler(float pitch, float yaw, float roll) {
    return AngleAxis(yaw, kUp) * AngleAxis(pitch, kRight) * AngleAxis(roll, kForward);
}

Quat Euler(Vec3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}

// Reads the angles off the rotated axes. Pitch comes out between -90 and 90 before wrapping, so
// other triples return as an equal rotation: Euler(100, 0, 0) reads as (80, 180, 180).
Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    const Vec3 right = axes[0], up = axes[1], forward = axes[2];
    const float pitch = std::atan2(-forward.y, Length(Flat(forward)));
    // Straight up or down, yaw and roll turn about the same axis: yaw takes it all.
    const bool vertical = std::abs(forward.y) > kAlmostOne;
    const float yaw = vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z);
    const float roll = vertical ? 0 : std::atan2(right.y, up.y);
    // Turns -30 into 330, but takes a tiny negative left by rounding as 0 rather than almost 360.
    const auto degrees = [](float radians) {
        const float angle = radians * kRadToDeg;
        return angle < -1e-4f ? angle + 360 : std::max(angle, 0.0f);
    };
    return {degrees(pitch), degrees(yaw), degrees(roll)};
}

Quat AngleAxis(float angle, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3() ? Quat() : glm::angleAxis(angle * kDegToRad, axis);
}

// `up` is only a hint: the true up is rebuilt square to `forward`. When the two are parallel their
// cross vanishes and any perpendicular serves as right.
Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    Vec3 right = Normalized(Cross(up, forward));
    if (right == Vec3()) right = AnyPerpendicular(forward);
    return glm::quat_cast(glm::mat3(right, Cross(forward, right), forward));
}

// 1 + cos and the cross product are in the ratio of the half angle's cosine and sine, so
// normalizing gives the rotation without trigonometry. For opposite directions both vanish, hence
// the separate half turn.
Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (Dot(from, to) < -kAlmostOne) return AngleAxis(180, AnyPerpendicular(from));
    return glm::normalize(Quat(1 + Dot(from, to), Cross(from, to)));
}

// The conjugate is the inverse only for a quaternion of length 1.
Quat Inverse(Quat rotation) {
    return glm::conjugate(rotation);
}

// A quaternion and its negative are the same rotation; flipping the sign on a negative dot takes
// the shorter way.
Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

// With 90 degrees between them and a limit of 30, this slerps by a third. A negative limit clamps
// to no turn.
Quat RotateTowards(Quat from, Quat to, float maxAngle) {
    const float angle = Angle(from, to);
    return angle <= maxAngle || angle == 0 ? to : Slerp(from, to, maxAngle / angle);
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Mat4 Inverse(const Mat4& matrix) {
    return glm::inverse(matrix);
}

// Does not divide by w, so it suits affine matrices, not projections.
Vec3 MultiplyPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix * Vec4(point, 1));
}

Vec3 MultiplyVector(const Mat4& matrix, Vec3 vector) {
    return Vec3(matrix * Vec4(vector, 0));
}

}  // namespace engine
