#pragma once

#include "battle/layer.h"
#include "engine/scene/object.h"

namespace battle {

class WaySegment;

/// Base of the nodes and segments of a map's way graph.
class PathComponent : public Component {
public:
    virtual std::string ToString() const { return Owner().Name(); }
};

/// One step of a path.
struct PathSegment {
    Handle<WaySegment> Segment;
    bool Reversed = false;  // walked from the second end to the first
};

/// A node of the way graph, where segments meet.
class WayPoint : public PathComponent {
public:
    Vec3 Position() const { return Owner().Position(); }

    /// The segments along which a walker may leave.
    const std::vector<Handle<WaySegment>>& ConnectedSegments() const { return _connectedSegments; }
    void AddSegment(WaySegment& segment);
    /// The first step that leads straight to the other node; it has no segment when there is none.
    PathSegment FindSegment(const WayPoint& destPoint) const;

private:
    std::vector<Handle<WaySegment>> _connectedSegments;
};

}  // namespace battle
