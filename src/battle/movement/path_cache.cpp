/*
 * Finds paths between way points once and hands out a small index for each, by which movers refer
 * to them. GetPath looks in the cache first and asks the Pathfinder only for a new pair of ends.
 * Paths are added at the back and never removed singly, so an index stays good until
 * ClearPathCache empties everything. The remaining functions answer questions about a stored path,
 * and most expect an index that HasPath accepts.
 */
#include "battle/movement/path_cache.h"

#include "battle/map/shoot_point.h"
#include "battle/movement/pathfinder.h"
#include "framework/log/debug.h"

namespace battle {
namespace {

/// The two ends of a path, told apart by identity.
struct FromTo {
    // Addresses serve as the key, so the way points must stay in place while the cache is in use.
    // A to B and B to A are two entries.
    const WayPoint* Source = nullptr;
    const WayPoint* Target = nullptr;

    auto operator<=>(const FromTo&) const = default;
};

struct CachedPath {
    FromTo Ends;
    std::vector<PathSegment> Path;  // first step first
};

struct CachedPaths {
    std::vector<CachedPath> _pathCache;  // a path's index is its place here
    std::map<FromTo, uint16_t> Indices;  // each pair of ends is cached once, so this finds the first
};

CachedPaths& Cached() {
    return Service<CachedPaths>();
}

const std::vector<PathSegment>& StepsOf(uint16_t pathIndex) {
    // An index outside the cache throws std::out_of_range.
    return Cached()._pathCache.at(pathIndex).Path;
}

bool IsHiddenStep(const PathSegment& step) {
    return step.Segment->IsHidden();
}

}  // namespace

uint16_t PathCache::GetPath(const WayPoint& source, const WayPoint& target) {
    auto& [paths, indices] = Cached();
    const FromTo ends{&source, &target};
    if (const auto known = indices.find(ends); known != indices.end()) {
        Debug::LogMove("[{0}] - {1}: Get path {2}->({3})->{4} from cache, index {5}, total {6} in cache",
                       "Movement_PathSystem", "GetPath", source, paths[known->second].Path.size(), target,
                       known->second, paths.size());
        return known->second;
    }

    auto steps = Pathfinder::GetPath(source, target);
    // Failures are not remembered; the next request for these ends searches again.
    if (!steps) return ErrorPath;
    const auto index = static_cast<uint16_t>(paths.size());
    paths.push_back({ends, std::move(*steps)});
    // List and map must grow together, or a later lookup would miss the path and store it twice.
    indices[ends] = index;
    Debug::LogMove("[{0}] - {1}: Created new path {2}->({3})->{4}, total {5} in cache", "Movement_PathSystem",
                   "GetPath", source, paths.back().Path.size(), target, paths.size());
    return index;
}

bool PathCache::HasPath(uint16_t pathIndex) {
    return pathIndex < Cached()._pathCache.size();
}

void PathCache::ClearPathCache() {
    // Indices handed out before, and references to segments, are no longer valid after this.
    Cached() = {};
}

const PathSegment& PathCache::GetPathSegment(uint16_t pathIndex, int segmentIndex) {
    return StepsOf(pathIndex).at(segmentIndex);
}

int PathCache::GetPathSegmentsCount(uint16_t pathIndex) {
    return static_cast<int>(StepsOf(pathIndex).size());
}

int PathCache::GetHiddenSegmentIndexFromStart(uint16_t pathIndex) {
    const auto& steps = StepsOf(pathIndex);
    const auto found = std::ranges::find_if(steps, IsHiddenStep);
    // Without a hidden step the result is -1.
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

int PathCache::GetHiddenSegmentIndexFromEnd(uint16_t pathIndex) {
    const auto& steps = StepsOf(pathIndex);
    // With five steps, of which 1 and 3 are hidden, the reverse search stops 4 before rend, which
    // gives 3. If none is hidden the difference is 0, which gives -1.
    return static_cast<int>(steps.rend() - std::find_if(steps.rbegin(), steps.rend(), IsHiddenStep)) - 1;
}

Vec3 PathCache::GetPathEndPoint(uint16_t pathIndex) {
    // A path without steps would ask for segment -1, which at() rejects by throwing.
    const PathSegment& last = GetPathSegment(pathIndex, GetPathSegmentsCount(pathIndex) - 1);
    // The curve is taken in walking direction, so its second point is the end also on a reversed
    // segment.
    return last.Segment->GetCurve(last.Reversed).Point2;
}

float PathCache::GetPathLength(uint16_t pathIndex, uint8_t currentSegment, float positionOnCurrentSegment) {
    const auto& steps = StepsOf(pathIndex);
    // Counts only what is left of the current step. With lengths 4, 6 and 5, at 0.25 of step 1,
    // that is 4.5, and the loop adds 5 for 9.5.
    float length = steps.at(currentSegment).Segment->Length() * Clamp01(1 - positionOnCurrentSegment);
    for (size_t i = currentSegment + 1; i < steps.size(); ++i) length += steps[i].Segment->Length();
    return length;
}

Handle<ShootPoint> PathCache::GetShootPoint(const PathSegment& segment) {
    // A reversed segment is walked from its second point to its first, so it ends at the first.
    // The result is null if there is no object at that end.
    const Object* end = segment.Reversed ? segment.Segment->Point1Tr() : segment.Segment->Point2Tr();
    return end ? end->Get<ShootPoint>() : nullptr;
}

}  // namespace battle
