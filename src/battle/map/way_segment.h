#pragma once

#include "battle/map/way_point.h"

namespace battle {

/// A cubic curve along which mobs walk between two nodes of the way graph.
class WaySegment final : public PathComponent {
public:
    enum class EVisibility : int32_t { Visible, Hidden };  // a hidden segment is passed at once and out of sight
    enum class EDirection : int32_t { BiDirectional, OneWay1To2, OneWay2To1 };

    /// The ends of a walk, and the offsets of the inner control points from them.
    struct Curve {
        Vec3 At(float t) const;

        Vec3 Point1;
        Vec3 Point2;
        Vec3 Tangent1;
        Vec3 Tangent2;
    };

    static constexpr int SECTIONS_FOR_LENGTH = 20;

    static void Describe(TypeBuilder<WaySegment>& type);
    void Start() override;

    Object* Point1Tr() const { return _point1; }
    Object* Point2Tr() const { return _point2; }
    Vec3 Point1() const { return _point1 ? _point1->Position() : Vec3(); }
    Vec3 Point2() const { return _point2 ? _point2->Position() : Vec3(); }
    void SetPoint1(Vec3 position);
    void SetPoint2(Vec3 position);

    EDirection Direction() const { return _direction; }
    EVisibility Visibility() const { return _visibility; }
    bool IsHidden() const { return _visibility == EVisibility::Hidden; }
    float Length() const { return _length; }
    /// Measures the arc.
    float GetLength() const;
    /// What the step costs a path search.
    int Distance() const { return IsHidden() ? 1 : 3; }

    Curve GetCurve(bool reversed) const;
    Vec3 GetSegmentPoint(float t, bool reversed) const { return GetCurve(reversed).At(t); }
    /// Advances `t` by about `distance` along the arc; it may pass 1.
    Vec3 GetSegmentPointAtConstantSpeed(float& t, float distance, bool reversed) const;
    Vec3 GetSegmentPointExitDirection(bool reversed) const { return reversed ? Tangent2 : Tangent1; }
    /// Degrees from the facing of the end that is left to the exit direction.
    float GetSegmentPointExitAngle(bool reversed) const;

    Vec3 Tangent1;
    Vec3 Tangent2;

private:
    /// The derivative of a curve: A t^2 + B t + C.
    struct Derivative {
        static Derivative Of(const Curve& curve);

        glm::dvec3 A, B, C;
    };

    void RegisterAt(Object* end);

    Handle<Object> _point1;
    Handle<Object> _point2;
    EVisibility _visibility = EVisibility::Visible;
    EDirection _direction = EDirection::BiDirectional;
    float _length = 2;
    Derivative _straight;
    Derivative _reverse;
};

}  // namespace battle
