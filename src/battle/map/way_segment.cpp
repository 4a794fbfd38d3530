/*
 * Links the nodes of the way graph and moves walkers along the curves between them. On Start a
 * segment registers with its end nodes, fills in missing tangents, then caches the derivatives for
 * both directions and, if visible, its length. Walking at constant speed reads those derivatives,
 * so Start must come first, and a later change to an end or tangent does not reach the cached
 * values.
 */
#include "battle/map/way_segment.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace battle {

void WayPoint::AddSegment(WaySegment& segment) {
    _connectedSegments.emplace_back(segment);
}

// Segments register only where they may be entered, so one-way rules already hold here. Arriving
// at point 1 means walking from 2 to 1, hence the reversed flag.
PathSegment WayPoint::FindSegment(const WayPoint& destPoint) const {
    for (const auto& segment : _connectedSegments) {
        if (segment->Point1Tr() == &destPoint.Owner()) return {segment, true};
        if (segment->Point2Tr() == &destPoint.Owner()) return {segment, false};
    }
    return {};
}

Vec3 WaySegment::Curve::At(float t) const {
    // Coinciding ends give a fixed point, whatever the tangents.
    if (Point1 == Point2) return Point1;
    const float u = 1 - t;
    return u * u * u * Point1 + 3 * u * u * t * (Point1 + Tangent1) + 3 * u * t * t * (Point2 + Tangent2) +
           t * t * t * Point2;
}

// Gathers the cubic's derivative by powers of t. On one axis, ends 0 and 3 with tangents 1 and -1
// put the inner points at 1 and 2, so A and B are 0 and C is 3: an even speed.
WaySegment::Derivative WaySegment::Derivative::Of(const Curve& curve) {
    const glm::dvec3 p0 = curve.Point1;
    const glm::dvec3 p1 = curve.Point2;
    const glm::dvec3 c0 = p0 + glm::dvec3(curve.Tangent1);
    const glm::dvec3 c1 = p1 + glm::dvec3(curve.Tangent2);
    return {3.0 * (p1 - p0) + 9.0 * (c0 - c1), 6.0 * (p0 + c1) - 12.0 * c0, 3.0 * (c0 - p0)};
}

void WaySegment::Describe(TypeBuilder<WaySegment>& type) {
    type.Field("_point1", &WaySegment::_point1)
        .Field("_point2", &WaySegment::_point2)
        .Field("_visibility", &WaySegment::_visibility)
        .Field("_direction", &WaySegment::_direction)
        .Field("_length", &WaySegment::_length)
        .Field("Tangent1", &WaySegment::Tangent1)
        .Field("Tangent2", &WaySegment::Tangent2);
}

void WaySegment::Start() {
    if (_direction != EDirection::OneWay2To1) RegisterAt(_point1);
    if (_direction != EDirection::OneWay1To2) RegisterAt(_point2);

    // A curve without tangents would stand still at its ends.
    constexpr float kLookAhead = 0.1f;
    if (Tangent1 == Vec3()) Tangent1 = Normalized(GetSegmentPoint(kLookAhead, false) - Point1());
    if (Tangent2 == Vec3()) Tangent2 = Normalized(GetSegmentPoint(kLookAhead, true) - Point2());

    // Has to follow the tangent defaults, as the coefficients copy them.
    _straight = Derivative::Of(GetCurve(false));
    _reverse = Derivative::Of(GetCurve(true));
    // Our maps are written by a tool, not in an editor that would store each visible segment's length: measured here.
    if (!IsHidden()) _length = GetLength();
}

// An end that is unset or has no WayPoint is skipped without a message.
void WaySegment::RegisterAt(Object* end) {
    if (auto* node = end ? end->Get<WayPoint>() : nullptr) node->AddSegment(*this);
}

void WaySegment::SetPoint1(Vec3 position) {
    if (_point1) _point1->SetPosition(position);
}

void WaySegment::SetPoint2(Vec3 position) {
    if (_point2) _point2->SetPosition(position);
}

// Tangents swap along with their ends, so t is 0 at the end being left in either direction.
WaySegment::Curve WaySegment::GetCurve(bool reversed) const {
    return reversed ? Curve{Point2(), Point1(), Tangent2, Tangent1} : Curve{Point1(), Point2(), Tangent1, Tangent2};
}

// Adds up straight chords between samples, so a bent curve measures slightly short.
float WaySegment::GetLength() const {
    const Curve curve = GetCurve(false);
    const auto sample = [&](int i) { return curve.At(static_cast<float>(i) / SECTIONS_FOR_LENGTH); };
    float length = 0;
    for (int i = 0; i < SECTIONS_FOR_LENGTH; ++i) length += engine::Distance(sample(i), sample(i + 1));
    return length;
}

// Each sub-step adds its share of the distance divided by the speed at the current t. At an even
// speed of 3, a distance of 0.6 adds 0.05 four times, so t grows by 0.2.
Vec3 WaySegment::GetSegmentPointAtConstantSpeed(float& t, float distance, bool reversed) const {
    constexpr int kSubSteps = 4;
    constexpr double kSpeedOfAStandstill = 0.01;
    const auto& [a, b, c] = reversed ? _reverse : _straight;
    double at = t;
    for (int i = 0; i < kSubSteps; ++i) {
        double speed = glm::length((a * at + b) * at + c);
        // Dividing by zero below would make t infinite or NaN.
        if (speed == 0) {
            Debug::LogError("[WaySegment] - GetSegmentPointAtConstantSpeed: {0} has bad tangents", Owner().Name());
            speed = kSpeedOfAStandstill;
        }
        at += distance / kSubSteps / speed;
    }
    t = static_cast<float>(at);
    return GetSegmentPoint(t, reversed);
}

// Signed about the up axis; the end being left must be set.
float WaySegment::GetSegmentPointExitAngle(bool reversed) const {
    return SignedAngle((reversed ? _point2 : _point1)->Forward(), GetSegmentPointExitDirection(reversed), kUp);
}

}  // namespace battle
