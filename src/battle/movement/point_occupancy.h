#pragma once

#include "battle/ids/shoot_ids.h"

namespace battle {

class ShootPointGroup;

/// Which shoot points the mobs of a session hold, whatever their team, and which are free to go to.
/// Where nothing is free the answer is the undefined point.
class PointOccupancy {
public:
    using Points = std::vector<ShootPointId>;

    /// Appends what each mob holds: the point it stands on or is bound for, and for a moment the one it has left.
    /// Without teams, `fillShootGroup` makes a mob hold its whole group.
    static void GetOccupiedPoints(uint8_t team, uint16_t sessionId, bool fillShootGroup, Points& result);

    // True when it is free.
    static bool CheckShootId(const Points& occupiedPoints, int index);
    static bool CheckShootPoint(const Points& occupiedPoints, ShootPointId shootPoint);
    static bool CheckShootGroup(const Points& occupiedPoints, ShootGroupId shootGroup);

    static ShootPointId GetRandomShootPoint(const Points& occupied, const ShootPointGroup& groupObj, bool isTeamless);
    static ShootPointId GetFreePointInGroup(ShootGroupId currentGroupId, uint16_t sessionId, uint8_t team);
    // The nearest free point on that side within the group.
    static ShootPointId GetFreePointLeft(ShootPointId currentPoint, uint16_t sessionId, uint8_t team);
    static ShootPointId GetFreePointRight(ShootPointId currentPoint, uint16_t sessionId, uint8_t team);
    /// Anywhere on the team's lines.
    static ShootPointId GetFreePoint(uint16_t sessionId, uint8_t team);
};

}  // namespace battle
