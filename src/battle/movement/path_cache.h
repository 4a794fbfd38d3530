#pragma once

#include "battle/map/way_segment.h"

namespace battle {

class ShootPoint;

/// The paths found so far on the map, each known by a small index. One cache serves every world and session.
/// An index that it does not hold throws.
class PathCache {
public:
    /// The index that means "there is no way".
    static constexpr uint16_t ErrorPath = UINT16_MAX;

    static uint16_t GetPath(const WayPoint& source, const WayPoint& target);
    static bool HasPath(uint16_t pathIndex);
    static void ClearPathCache();

    static const PathSegment& GetPathSegment(uint16_t pathIndex, int segmentIndex);
    static int GetPathSegmentsCount(uint16_t pathIndex);
    // The first and the last hidden step, or -1.
    static int GetHiddenSegmentIndexFromStart(uint16_t pathIndex);
    static int GetHiddenSegmentIndexFromEnd(uint16_t pathIndex);
    static Vec3 GetPathEndPoint(uint16_t pathIndex);
    /// The metres still to go.
    static float GetPathLength(uint16_t pathIndex, uint8_t currentSegment, float positionOnCurrentSegment);
    /// The shoot point that the step leads to, or null.
    static Handle<ShootPoint> GetShootPoint(const PathSegment& segment);
};

}  // namespace battle
