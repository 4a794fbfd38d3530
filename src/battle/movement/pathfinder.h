#pragma once

#include "battle/map/way_segment.h"

namespace battle {

/// Searches the way graph. It takes the first path that reaches the target, not always the cheapest, and prefers
/// hidden steps. Client and server must choose alike, and the maps are laid out for exactly this search.
struct Pathfinder {
    /// The nodes from the target back to the source; empty when there is no way.
    static std::vector<const WayPoint*> FindPath(const WayPoint& source, const WayPoint& target);
    /// The steps between such nodes, from the source on.
    static std::vector<PathSegment> PointsToSegments(const std::vector<const WayPoint*>& wayPoints);
    static std::optional<std::vector<PathSegment>> GetPath(const WayPoint& source, const WayPoint& target);
};

}  // namespace battle
