#pragma once

#include "battle/ids/shoot_ids.h"
#include "framework/containers/list_extensions.h"

namespace battle {

class ShootPointGroup;

/// Which shoot points the mobs of a session hold, whatever their team, and which are free to go to.
/// Where nothing is free the answer is the undefined point.
class PointOccupancy {
public:
    /// A list for one operation, borrowed from the shared pool. It may hold a point more than once.
    using Points = framework::TempList<ShootPointId>;
    using PointList = std::span<const ShootPointId>;
    /// The room that the lists of these operations borrow.
    static constexpr int kListRoom = 20;

    /// Appends what each mob holds: the point it stands on or is bound for, and for a moment the one it has left.
    /// Without teams, `fillShootGroup` makes a mob hold its whole group.
    static void GetOccupiedPoints(uint8_t team, uint16_t sessionId, bool fillShootGroup, Points& result);

    // True when it is free.
    static bool CheckShootId(PointList occupiedPoints, int index);
    static bool CheckShootPoint(PointList occupiedPoints, ShootPointId shootPoint);
    static bool CheckShootGroup(PointList occupiedPoints, ShootGroupId shootGroup);

    static ShootPointId GetRandomShootPoint(PointList occupied, const ShootPointGroup& groupObj, bool isTeamless);
    static ShootPointId GetFreePointInGroup(ShootGroupId currentGroupId, uint16_t sessionId, uint8_t team);
    // The nearest free point on that side within the group.
    static ShootPointId GetFreePointLeft(ShootPointId currentPoint, uint16_t sessionId, uint8_t team);
    static ShootPointId GetFreePointRight(ShootPointId currentPoint, uint16_t sessionId, uint8_t team);
    /// Anywhere on the team's lines.
    static ShootPointId GetFreePoint(uint16_t sessionId, uint8_t team);
};

}  // namespace battle
