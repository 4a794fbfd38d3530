/*
 * Wires up the places where mobs stand as the scene wakes. A line gathers the groups below it; a
 * group gathers its points, gives each an id made of the group's number and the point's index, and
 * looks up its line. A point with a cover pose adds a box collider in place of the wall or
 * parapet.
 */
#include "battle/map/shoot_point.h"

#include "battle/map/surface.h"
#include "engine/physics/collider.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace battle {
namespace {

constexpr float kSteepestLook = 60;  // degrees up or down from a point

}  // namespace

// Vertical limits are capped at kSteepestLook, while the sideways ones need only be non-negative.
void ShootPoint::Describe(TypeBuilder<ShootPoint>& type) {
    type.Base<WayPoint>()
        .Field("_type", &ShootPoint::_type)
        .Field("_maxLeftAngle", &ShootPoint::_maxLeftAngle)
        .With(UnitsAttribute(UnitKind::degrees), MinAttribute(0))
        .Field("_maxRightAngle", &ShootPoint::_maxRightAngle)
        .With(UnitsAttribute(UnitKind::degrees), MinAttribute(0))
        .Field("_maxTopAngle", &ShootPoint::_maxTopAngle)
        .With(RangeAttribute(0, kSteepestLook))
        .Field("_maxBottomAngle", &ShootPoint::_maxBottomAngle)
        .With(RangeAttribute(0, kSteepestLook))
        .Field("_team", &ShootPoint::_team)
        .Field("_isBalkon", &ShootPoint::_isBalkon)
        .Field("_excludeFromTeamlessMode", &ShootPoint::_excludeFromTeamlessMode)
        .Field("_spawnPoint", &ShootPoint::_spawnPoint)
        .Field("_isCreateCollider", &ShootPoint::_isCreateCollider)
        .Field("_tpcPosition", &ShootPoint::_tpcPosition)
        .Field("_max3rdCamAngles", &ShootPoint::_max3rdCamAngles)
        .Field("_max3rdCamTopAngle", &ShootPoint::_max3rdCamTopAngle)
        .With(RangeAttribute(0, kSteepestLook))
        .Field("_max3rdCamBottomAngle", &ShootPoint::_max3rdCamBottomAngle)
        .With(RangeAttribute(0, kSteepestLook));
}

// Each centre sits at half the box's height, so the box rests on the point's own level. CoverLeft,
// for example, spans x from -2 to -1, y from 0 to 1.9 and z from 0.5 to 0.8 in the owner's space,
// which leaves the view straight ahead open.
void ShootPoint::Awake() {
    constexpr Vec3 kWallSize{1, 1.9f, 0.3f};
    constexpr Vec3 kParapetSize{1, 1.25f, 0.3f};
    constexpr float kAhead = 0.65f;
    constexpr float kAside = 1.5f;
    switch (_type) {
        case EType::Stand:
        case EType::Knee:
        case EType::Lay: return;
        case EType::CoverLeft: return CreateCoverCollider({-kAside, kWallSize.y / 2, kAhead}, kWallSize);
        case EType::CoverRight: return CreateCoverCollider({kAside, kWallSize.y / 2, kAhead}, kWallSize);
        case EType::CoverLow: return CreateCoverCollider({0, kParapetSize.y / 2, kAhead}, kParapetSize);
    }
    // The declared poses have all returned by now, so only a number outside the enum gets here.
    throw std::out_of_range(Format("_type: value was: {0}", _type));
}

void ShootPoint::CreateCoverCollider(Vec3 center, Vec3 size) {
    if (!_isCreateCollider) return;
    // Both kObstaclesMask and kBulletMask include this layer, so casts with either can meet the
    // box.
    Owner().SetLayer(BattleLayers::kCover);
    auto& box = Owner().Add<BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
}

// Pose, vertical limits, camera settings and id stay as they were.
void ShootPoint::CopyFrom(const ShootPoint& other) {
    _maxLeftAngle = other._maxLeftAngle;
    _maxRightAngle = other._maxRightAngle;
    _team = other._team;
}

std::string ShootPoint::ToString() const {
    return Format("({0}, type {1})", Owner().Name(), EnumName(_type));
}

void ShootPointGroup::Describe(TypeBuilder<ShootPointGroup>& type) {
    type.Base<WayPoint>().Field("Number", &ShootPointGroup::Number).With(MinMaxAttribute(1, ShootGroupId::kMaxNumber));
}

void ShootPointGroup::Awake() {
    auto points = Owner().GetAllInChildren<ShootPoint>();
    if (points.size() > MaxShootPoints) {
        Debug::LogError("Shoot group {0} has too many shoot points {1}", Owner().Name(), points.size());
        // Keeps the first points; the rest get neither an id from this group nor a place in its
        // list.
        points.resize(MaxShootPoints);
    }
    for (ShootPoint* point : points) {
        // The id is taken before the point is appended, so its index equals the point's position
        // in the list: 0 for the first.
        point->Init(GetPointId(PositionsCount()));
        _points.emplace_back(point);
    }
    _line = Owner().GetInParent<battle::ShootingLine>();
    // Waking goes on without a line, so ShootingLine() can hold null.
    if (!_line) Debug::LogError("There is no shooting line defined");
}

void ShootingLine::Describe(TypeBuilder<ShootingLine>& type) {
    type.Field("LineEnum", &ShootingLine::LineEnum)
        .With(SingleFlagsEnumValueAttribute{})
        .Field("CameraAlwaysBehindTheBack", &ShootingLine::CameraAlwaysBehindTheBack);
}

void ShootingLine::Awake() {
    // Only handles are stored, so the groups need not have gathered their points yet.
    const auto groups = Owner().GetAllInChildren<ShootPointGroup>();
    ShootPointGroups.assign(groups.begin(), groups.end());
}

}  // namespace battle
