/*
 * Searches the way graph from the cheapest open node outward and turns the result into steps to
 * walk. FindPath yields the nodes with the target first, PointsToSegments reads them backwards
 * into travel order, and GetPath joins the two under metrics and an error guard.
 */
#include "battle/movement/pathfinder.h"

#include "battle/map/shoot_point.h"
#include "engine/log.h"
#include "framework/log/debug.h"
#include "services/metrics/stovelog.h"

namespace battle {
namespace {

// Compares owners by address; `from` must be one of the segment's two ends.
const WayPoint& OtherEnd(const WaySegment& segment, const WayPoint& from) {
    const Handle<Object> end = segment.Point1Tr() == &from.Owner() ? segment.Point2Tr() : segment.Point1Tr();
    return end->Require<WayPoint>();
}

}  // namespace

std::vector<const WayPoint*> Pathfinder::FindPath(const WayPoint& source, const WayPoint& target) {
    struct Visit {
        const WayPoint* Previous;
        int Cost;
    };
    // Holds each node reached with its cheapest known cost; the null Previous marks the source and
    // ends the walk back.
    std::unordered_map<const WayPoint*, Visit> visits{{&source, {nullptr, 0}}};
    std::vector<const WayPoint*> open{&source};

    // Stops once the target has been reached at all. With a direct segment of cost 10 and a detour
    // of 2 + 3, the direct one wins, because the source's own expansion already finds it.
    while (!open.empty() && !visits.contains(&target)) {
        // Among equal costs the earliest in `open` wins, so the order of the connected segments
        // affects the path.
        const auto cheapest = std::ranges::min_element(open, {}, [&](auto* node) { return visits.at(node).Cost; });
        const WayPoint* current = *cheapest;
        open.erase(cheapest);
        for (const auto& segment : current->ConnectedSegments()) {
            const WayPoint* next = &OtherEnd(*segment, *current);
            // Other shoot points are never passed through.
            if (next != &target && dynamic_cast<const ShootPoint*>(next)) continue;
            const Visit visit{current, visits.at(current).Cost + segment->Distance()};
            const auto [known, isNew] = visits.try_emplace(next, visit);
            if (!isNew && visit.Cost >= known->second.Cost) continue;
            known->second = visit;
            // Removed before it is added again, so a node found more cheaply stands in the list
            // once.
            std::erase(open, next);
            open.push_back(next);
        }
    }

    std::vector<const WayPoint*> nodes;
    if (!visits.contains(&target)) return nodes;
    for (const WayPoint* node = &target; node; node = visits.at(node).Previous) nodes.push_back(node);
    return nodes;
}

std::vector<PathSegment> Pathfinder::PointsToSegments(const std::vector<const WayPoint*>& wayPoints) {
    std::vector<PathSegment> steps;
    // The signed index lets an empty list start at -1 and skip the loop.
    for (auto from = std::ssize(wayPoints) - 1; from > 0; --from) {
        const PathSegment step = wayPoints[from]->FindSegment(*wayPoints[from - 1]);
        if (step.Segment) {
            steps.push_back(step);
        } else {
            Debug::LogError("[Pathfinder] - PointsToSegments. Not found segment");
        }
    }
    return steps;
}

std::optional<std::vector<PathSegment>> Pathfinder::GetPath(const WayPoint& source, const WayPoint& target) {
    Stovelog::Increment("pathfind");
    const TimerToken timer = Stovelog::Timer("pathfindtime");
    std::optional<std::vector<PathSegment>> steps;
    Guarded("[Pathfinder] - GetPath", [&] {
        const auto nodes = FindPath(source, target);
        // No way leaves the result without a value; a source equal to the target gives an empty
        // list of steps.
        if (!nodes.empty()) steps = PointsToSegments(nodes);
    });
    return steps;
}

}  // namespace battle
