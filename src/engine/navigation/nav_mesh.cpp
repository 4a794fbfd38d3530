/*
 * Answers questions about walkable ground with a Detour mesh that is built as it is asked for. A
 * query has NavTiles cover the area it needs, runs Detour on those tiles, and OnScenery then drops
 * the resulting points onto the colliders. The tiles sit in a shared NavigationState and go when
 * the settings change, on Invalidate or when a scene loads; CurrentNavTiles starts afresh at the
 * next query. A reference to the tiles or a MeshPoint must therefore not be kept beyond the query.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/tile_builder.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int kMaxTiles = 1024;
constexpr int kMaxTilePolygons = 4096;
constexpr int kMaxSearchNodes = 4096;
// Limits both the polygons and the corners of a path. A route cut off here does not end on the
// goal's polygon, so it counts as not reaching it.
constexpr int kMaxPathPolygons = 512;
constexpr float kPathEndReach = 2;  // metres between a path's end and the ground that it stands for
constexpr float kWidestArea = 400;  // metres that one query may have built

struct MeshPoint {
    dtPolyRef polygon = 0;
    Vec3 position;
};

/// The tiles built so far, and the queries on them.
class NavTiles : Pinned {
public:
    // The grid starts at the world origin, which tileAt in Cover also assumes; tile numbers may be
    // negative.
    explicit NavTiles(const NavMesh::Settings& settings) : _settings(settings) {
        const dtNavMeshParams layout{{0, 0, 0}, kNavTileSize, kNavTileSize, kMaxTiles, kMaxTilePolygons};
        if (dtStatusFailed(_mesh.init(&layout)) || dtStatusFailed(_query.init(&_mesh, kMaxSearchNodes))) {
            throw std::runtime_error("Cannot set up the navigation mesh");
        }
    }

    /// Builds what is missing of the rectangle between the two points and a margin round it.
    void Cover(Vec3 a, Vec3 b, float margin) {
        // Rounds down, so that -0.1 falls in tile -1 and not in tile 0.
        const auto tileAt = [](Vec3 point) {
            return Vec2i(FloorToInt(point.x / kNavTileSize), FloorToInt(point.z / kNavTileSize));
        };
        const Vec3 min = glm::min(a, b) - margin;
        const Vec2i first = tileAt(min);
        // The cap counts from the least corner: with ends at 0 and 1000 and a margin of 10, tiles
        // are built from -10 to 390.
        const Vec2i last = tileAt(glm::min(glm::max(a, b) + margin, min + kWidestArea));
        for (int x = first.x; x <= last.x; ++x) {
            for (int z = first.y; z <= last.y; ++z) {
                // The entry is made before the build, so a tile without ground stays as empty data
                // and is not tried again.
                const auto [entry, isNew] = _tiles.try_emplace({x, z});
                if (!isNew) continue;
                Bytes& data = entry->second = BuildNavTile({x, z}, _settings);
                // Without a flag that hands over ownership, the mesh only borrows the bytes. Map
                // entries do not move when others are added, so the pointer holds.
                if (!data.empty()) _mesh.addTile(data.data(), static_cast<int>(data.size()), 0, 0, nullptr);
            }
        }
    }

    std::optional<MeshPoint> Nearest(Vec3 position, float reach) {
        constexpr float kFarthest = 1e5f;
        // Written as a negation so that a position with a not-a-number fails as well.
        if (!(Length(position) < kFarthest)) return std::nullopt;
        Cover(position, position, reach);
        // These are half sizes of a search box that picks polygons, so the point found can lie
        // somewhat farther away than `reach`.
        const Vec3 extents(reach);
        MeshPoint point;
        _query.findNearestPoly(&position.x, &extents.x, &_filter, &point.polygon, &point.position.x);
        return point.polygon != 0 ? std::optional(point) : std::nullopt;
    }

    /// Also says whether the path reaches the goal.
    std::pair<std::vector<Vec3>, bool> Path(const MeshPoint& start, MeshPoint goal) const {
        std::array<dtPolyRef, kMaxPathPolygons> polygons;
        int count = 0;
        // For a goal that cannot be reached, Detour returns the way to the polygon it found
        // nearest to it, so the last polygon tells the two cases apart.
        _query.findPath(start.polygon, goal.polygon, &start.position.x, &goal.position.x, &_filter, polygons.data(),
                        &count, kMaxPathPolygons);
        if (count == 0) return {};
        const bool reaches = polygons[count - 1] == goal.polygon;
        Vec3 end = goal.position;
        // The straight path must end on the last polygon, so the goal is pulled onto it.
        if (!reaches) _query.closestPointOnPoly(polygons[count - 1], &goal.position.x, &end.x, nullptr);

        // Detour writes packed floats straight into the vectors, so there must be room for the
        // most corners before the call; the surplus is cut afterwards.
        std::vector<Vec3> corners(kMaxPathPolygons);
        int cornerCount = 0;
        _query.findStraightPath(&start.position.x, &end.x, polygons.data(), count, &corners[0].x, nullptr, nullptr,
                                &cornerCount, kMaxPathPolygons);
        corners.resize(cornerCount);
        return {corners, reaches};
    }

    Vec3 Step(const MeshPoint& start, Vec3 to) const {
        constexpr int kMaxCrossed = 16;
        std::array<dtPolyRef, kMaxCrossed> crossed;
        int count = 0;
        Vec3 reached = start.position;
        _query.moveAlongSurface(start.polygon, &start.position.x, &to.x, &_filter, &reached.x, crossed.data(), &count,
                                kMaxCrossed);
        // moveAlongSurface slides in the plane and does not settle the height, so that is taken
        // from the last polygon visited.
        Vec3 onSurface = reached;
        if (count > 0) _query.closestPointOnPoly(crossed[count - 1], &reached.x, &onSurface.x, nullptr);
        return onSurface;
    }

private:
    NavMesh::Settings _settings;
    // Declared before the mesh and so destroyed after it, which keeps the borrowed bytes alive as
    // long as the mesh.
    std::map<std::pair<int, int>, Bytes> _tiles;  // the mesh points into these
    dtNavMesh _mesh;
    dtNavMeshQuery _query;
    dtQueryFilter _filter;
};

struct NavigationState : Trackable {
    NavigationState() {
        Scenes::Loaded().Connect(this, [this](Scene&) { tiles.reset(); });
    }

    NavMesh::Settings settings;
    std::optional<NavTiles> tiles;
};

NavTiles& CurrentNavTiles() {
    auto& state = Service<NavigationState>();
    return state.tiles ? *state.tiles : state.tiles.emplace(state.settings);
}

/// The mesh floats up to a cell above the scenery; feet belong on the scenery itself.
Vec3 OnScenery(Vec3 position) {
    constexpr float kReach = 0.4f;
    // The ray starts 0.4 above and runs 0.8 down, so it finds ground up to 0.4 either side. A hit
    // on something with a rigidbody is ignored, since it may move, and the mesh height stays.
    const auto ground =
        Physics::Raycast({position + kUp * kReach, -kUp}, 2 * kReach, Service<NavigationState>().settings.LayerMask);
    return ground && !ground->Collider->AttachedRigidbody() ? ground->Point : position;
}

}  // namespace

// NavTiles copies the settings when it is made, so tiles built under the old ones have to go.
void NavMesh::Configure(const Settings& settings) {
    Service<NavigationState>().settings = settings;
    Invalidate();
}

void NavMesh::Invalidate() {
    Service<NavigationState>().tiles.reset();
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 position, float maxDistance) {
    const auto point = CurrentNavTiles().Nearest(position, maxDistance);
    return point ? std::optional(OnScenery(point->position)) : std::nullopt;
}

std::vector<Vec3> NavMesh::CalculatePath(Vec3 from, Vec3 to) {
    NavTiles& tiles = CurrentNavTiles();
    // Covering more ground later only adds tiles, so these two points stay valid through both
    // attempts.
    const auto start = tiles.Nearest(from, kPathEndReach);
    const auto goal = tiles.Nearest(to, kPathEndReach);
    if (!start || !goal) return {};

    std::vector<Vec3> corners;
    for (const float detour : {kNavTileSize / 4, 2 * kNavTileSize}) {  // the wide area only if the narrow one fails
        tiles.Cover(from, to, detour);
        bool reaches = false;
        // If neither attempt reaches the goal, the partial path of the wider one is returned.
        std::tie(corners, reaches) = tiles.Path(*start, *goal);
        if (reaches) break;
    }
    for (Vec3& corner : corners) corner = OnScenery(corner);
    return corners;
}

// Only the tiles around the start are sure to be built, and a missing neighbour acts as an edge,
// so steps should be short. Off the mesh the agent stays at `from`.
Vec3 NavMesh::MoveAlongSurface(Vec3 from, Vec3 to) {
    constexpr float kFootReach = 0.5f;
    NavTiles& tiles = CurrentNavTiles();
    const auto start = tiles.Nearest(from, kFootReach);
    return start ? OnScenery(tiles.Step(*start, to)) : from;
}

}  // namespace engine
