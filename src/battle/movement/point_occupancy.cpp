/*
 * Works out which shoot points are taken in a session and picks free ones. GetOccupiedPoints
 * builds the list from the MoveData of the session's mobs, and the other queries filter the map's
 * points against it. Nothing is reserved here: a point becomes taken when a mob's MoveData names
 * it, so an answer holds good just until the next move is ordered.
 */
#include "battle/movement/point_occupancy.h"

#include <bit>

#include "battle/map/map.h"
#include "battle/movement/move_data.h"
#include "battle/world/entities_world.h"
#include "engine/random.h"
#include "modes/session/game_mode_data.h"

namespace battle {
namespace {

// Counted in MoveTime; arriving earlier frees the point at once.
constexpr float kLeftPointHeldSeconds = 3;

bool IsSessionTeamLess(uint16_t sessionId) {
    return IsTeamLess(EntitiesWorld::GetGameSession(sessionId).Mode());
}

PointOccupancy::Points HeldPoints(uint16_t sessionId, bool fillShootGroup) {
    auto held = PointOccupancy::Points::Rent(PointOccupancy::kListRoom);
    PointOccupancy::GetOccupiedPoints(0, sessionId, fillShootGroup, held);
    return held;
}

ShootPointId AnyOf(PointOccupancy::PointList points) {
    return points.empty() ? ShootPointId::Undefined : points[Random::Range(0, static_cast<int>(points.size()))];
}

/// The points held in that group alone, which the side queries tell apart by index.
PointOccupancy::Points HeldInGroup(ShootGroupId group, uint16_t sessionId) {
    // The whole group is not filled in: without teams, the asking mob's own group would then count
    // as taken and no step aside could be found.
    const auto held = HeldPoints(sessionId, false);
    auto inGroup = PointOccupancy::Points::Rent(held.Count());
    for (const ShootPointId point : held) {
        if (point.Group() == group) inGroup.Add(point);
    }
    return inGroup;
}

// Looks past taken points. From index 3 with step -1 and index 2 held, it returns index 1; running
// off either end gives the undefined point.
ShootPointId NearestFreePoint(ShootPointId from, int step, uint16_t sessionId) {
    const int count = Map::Current().GetShootGroup(from.Group())->PositionsCount();
    const auto held = HeldInGroup(from.Group(), sessionId);
    for (int index = from.Index() + step; index >= 0 && index < count; index += step) {
        if (PointOccupancy::CheckShootId(held, index)) return {from.Group(), index};
    }
    return ShootPointId::Undefined;
}

}  // namespace

void PointOccupancy::GetOccupiedPoints(uint8_t /*team*/, uint16_t sessionId, bool fillShootGroup, Points& result) {
    const bool isTeamLess = IsSessionTeamLess(sessionId);
    const auto manager = EntitiesWorld::GetEntityManager(sessionId);
    for (const Entity mob : EntitiesWorld::EnumerateMobs(sessionId)) {
        const auto& move = manager.GetComponentData<MoveData>(mob);
        // While a spawn point is set, it counts instead of the current one.
        const ShootPointId held = move.SpawnShootPointId.IsUndefined() ? move.ShootPointId : move.SpawnShootPointId;
        if (held.IsUndefined()) continue;  // made in this very frame: it holds nothing, and has no group to look up
        // Also without teams: left out, a move into its group could put a second mob on the point it stands on.
        result.Add(held);
        if (isTeamLess) {
            for (const auto& point : *Map::Current().GetShootGroup(held.Group())) {
                if (fillShootGroup || point->ExcludeFromTeamlessMode()) result.Add(point->Id());
            }
        }
        // Early in a move the mob holds two points, the one it left and its destination, so nobody
        // is sent to a spot it may still be standing on.
        if (move.IsMoving() && move.MoveTime < kLeftPointHeldSeconds) result.Add(move.PrevShootPointId);
    }
}

// Compares the index alone, so the list must come from a single group, as HeldInGroup makes it.
bool PointOccupancy::CheckShootId(PointList occupiedPoints, int index) {
    return std::ranges::count(occupiedPoints, index, &ShootPointId::Index) == 0;
}

bool PointOccupancy::CheckShootPoint(PointList occupiedPoints, ShootPointId shootPoint) {
    return std::ranges::count(occupiedPoints, shootPoint) == 0;
}

bool PointOccupancy::CheckShootGroup(PointList occupiedPoints, ShootGroupId shootGroup) {
    return std::ranges::count(occupiedPoints, shootGroup, &ShootPointId::Group) == 0;
}

ShootPointId PointOccupancy::GetRandomShootPoint(PointList occupied, const ShootPointGroup& groupObj, bool isTeamless) {
    // One bit a point: indices past the group's end count as taken.
    const int count = groupObj.PositionsCount();
    uint32_t taken = ~0u << count;
    for (const ShootPointId point : occupied) {
        // A point listed twice sets the same bit twice, so duplicates do not upset the count of
        // free points.
        if (point.Group() == groupObj.Id()) taken |= 1u << point.Index();
    }
    if (isTeamless) {
        // Needed although GetOccupiedPoints adds such points too: it does so just for groups that
        // a mob holds, not for an empty one.
        for (int index = 0; index < count; ++index) {
            if (groupObj[index].ExcludeFromTeamlessMode()) taken |= 1u << index;
        }
    }
    const int free = std::popcount(~taken);
    if (free == 0) return ShootPointId::Undefined;
    // Picks the free point numbered `skip`, each being equally likely. With 5 points and 1 and 3
    // taken, 0, 2 and 4 are free; a skip of 2 passes 0 and 2 and returns 4. The loop needs no end
    // test because at least one bit is free.
    for (int index = 0, skip = Random::Range(0, free);; ++index) {
        if ((taken & 1u << index) == 0 && skip-- == 0) return {groupObj.Id(), index};
    }
}

// The group must exist on the map, as it is dereferenced unchecked; TrySwitchPosition asks
// HasShootGroup first. Without teams, a group that another mob stands in is still allowed.
ShootPointId PointOccupancy::GetFreePointInGroup(ShootGroupId currentGroupId, uint16_t sessionId, uint8_t /*team*/) {
    return GetRandomShootPoint(HeldPoints(sessionId, false), *Map::Current().GetShootGroup(currentGroupId),
                               IsSessionTeamLess(sessionId));
}

ShootPointId PointOccupancy::GetFreePointLeft(ShootPointId currentPoint, uint16_t sessionId, uint8_t /*team*/) {
    return currentPoint.Index() == 0 ? ShootPointId::Undefined : NearestFreePoint(currentPoint, -1, sessionId);
}

ShootPointId PointOccupancy::GetFreePointRight(ShootPointId currentPoint, uint16_t sessionId, uint8_t /*team*/) {
    const int last = Map::Current().GetShootGroup(currentPoint.Group())->PositionsCount() - 1;
    if (currentPoint.Index() == ShootPointId::MaxIndex || currentPoint.Index() == last) return ShootPointId::Undefined;
    return NearestFreePoint(currentPoint, 1, sessionId);
}

ShootPointId PointOccupancy::GetFreePoint(uint16_t sessionId, uint8_t team) {
    // Without teams, one mob closes its whole group to this search, so the player gets a group
    // with nobody in it.
    const bool needsWholeGroup = IsSessionTeamLess(sessionId);
    const auto held = HeldPoints(sessionId, needsWholeGroup);
    auto free = Points::Rent(kListRoom);
    for (const auto& group : Map::Current().GetTeamPoints(team, sessionId)) {
        if (needsWholeGroup && !CheckShootGroup(held, group->Id())) continue;
        for (const auto& point : *group) {
            if (CheckShootPoint(held, point->Id())) free.Add(point->Id());
        }
    }
    return AnyOf(free);
}

}  // namespace battle
