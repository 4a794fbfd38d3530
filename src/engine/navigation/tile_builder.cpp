/*
 * Turns the colliders in one square of the world into the bytes of a Detour tile, by way of
 * Recast. Build runs rasterizing, regions, polygons and packing in that order, each reading what
 * the one before left in the Recast objects. A step that fails or finds no ground ends the chain,
 * and the result is empty. The work covers a border beyond the tile, so that its edges take
 * account of the scenery next door. BuildNavTile makes a new builder for each tile, as the objects
 * are filled once.
 */
#include "engine/navigation/tile_builder.h"

#include <numeric>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr float kCellSize = 0.15f;
constexpr float kCellHeight = 0.1f;
// The full range of 800 metres makes 8000 cells of 0.1, just within that count.
constexpr float kHighestScenery = 400;  // above and below zero; Recast counts 8191 cells of height
// In area, 64 cells are 1.44 square metres; smaller patches that stand alone are dropped.
constexpr int kSmallestIslandCells = 64;
constexpr int kMergedRegionCells = 400;
constexpr int kLongestEdgeCells = 80;
constexpr float kContourError = 1.3f;  // cells
// Detour accepts no more than six corners to a polygon.
constexpr int kPolygonCorners = 6;
constexpr float kDetailSpacing = 6 * kCellSize;

template <class T>
using RecastPtr = std::unique_ptr<T, void (*)(T*)>;

/// The steps from triangles to a tile. Each returns whether the next can follow.
class NavTileBuilder {
public:
    // Height and radius round up and climb rounds down, so the mesh does not promise more than the
    // agent can do. The defaults give 18, 4 and 2 cells, and a border of 5. The border reads
    // `_radius`, which must stay declared before it.
    NavTileBuilder(Vec2i tile, const NavMesh::Settings& settings)
        : _tile(tile),
          _settings(settings),
          _height(CeilToInt(settings.AgentHeight / kCellHeight)),
          _climb(FloorToInt(settings.StepHeight / kCellHeight)),
          _radius(CeilToInt(settings.AgentRadius / kCellSize)),
          _border(_radius + 3) {}

    Bytes Build() { return Rasterize() && FindRegions() && MakePolygons() ? Pack() : Bytes(); }

private:
    bool Rasterize() {
        const int cells = RoundToInt(kNavTileSize / kCellSize) + 2 * _border;
        // The corner moves back by the border, so the tile proper starts that many cells in.
        const Vec2 corner = Vec2(_tile) * kNavTileSize - static_cast<float>(_border) * kCellSize;
        const float side = static_cast<float>(cells) * kCellSize;
        const Vec3 min(corner.x, -kHighestScenery, corner.y);
        const Vec3 max(corner.x + side, kHighestScenery, corner.y + side);
        const std::vector<Vec3> corners = Physics::SceneryTriangles(Bounds::FromCorners(min, max), _settings.LayerMask);
        // Empty sky ends here, which also keeps `corners[0]` below valid.
        if (corners.empty()) return false;

        const int count = static_cast<int>(corners.size());
        std::vector<int> indices(count);
        // The triangles share no corners and lie three in a row, so the indices simply count up.
        std::iota(indices.begin(), indices.end(), 0);
        // Starts as zeros, meaning not walkable; the marking sets only the triangles that are flat
        // enough.
        Bytes areas(count / 3);
        rcMarkWalkableTriangles(&_context, _settings.MaxSlope, &corners[0].x, count, indices.data(), count / 3,
                                areas.data());
        return rcCreateHeightfield(&_context, *_solid, cells, cells, &min.x, &max.x, kCellSize, kCellHeight) &&
               rcRasterizeTriangles(&_context, &corners[0].x, areas.data(), count / 3, *_solid, _climb);
    }

    bool FindRegions() {
        // Low steps become walkable first, so that the next two filters can still rule them out at
        // a ledge or under a low ceiling.
        rcFilterLowHangingWalkableObstacles(&_context, _climb, *_solid);
        rcFilterLedgeSpans(&_context, _height, _climb, *_solid);
        rcFilterWalkableLowHeightSpans(&_context, _height, *_solid);
        // Eroding by the radius lets queries treat the agent as a point. The regions grow from the
        // distance field, so it must come before them.
        return rcBuildCompactHeightfield(&_context, _height, _climb, *_solid, *_open) &&
               rcErodeWalkableArea(&_context, _radius, *_open) && rcBuildDistanceField(&_context, *_open) &&
               rcBuildRegions(&_context, *_open, _border, kSmallestIslandCells, kMergedRegionCells);
    }

    bool MakePolygons() {
        // Ground can vanish in the filters and the erosion; without contours there is nothing to
        // pack. The detail mesh then samples heights every 0.9 metres, so that the flat polygons
        // follow the slopes.
        return rcBuildContours(&_context, *_open, kContourError, kLongestEdgeCells, *_contours) &&
               _contours->nconts > 0 && rcBuildPolyMesh(&_context, *_contours, kPolygonCorners, *_polygons) &&
               rcBuildPolyMeshDetail(&_context, *_polygons, *_open, kDetailSpacing, kCellHeight, *_detail);
    }

    Bytes Pack() {
        std::fill_n(_polygons->flags, _polygons->npolys, 1);  // a query passes over polygons without a flag
        dtNavMeshCreateParams tile{};
        tile.verts = _polygons->verts;
        tile.vertCount = _polygons->nverts;
        tile.polys = _polygons->polys;
        tile.polyAreas = _polygons->areas;
        tile.polyFlags = _polygons->flags;
        tile.polyCount = _polygons->npolys;
        tile.nvp = _polygons->nvp;
        tile.detailMeshes = _detail->meshes;
        tile.detailVerts = _detail->verts;
        tile.detailVertsCount = _detail->nverts;
        tile.detailTris = _detail->tris;
        tile.detailTriCount = _detail->ntris;
        tile.tileX = _tile.x;
        tile.tileY = _tile.y;
        // These bounds no longer include the border, which Recast takes off while building the
        // contours, so neighbouring tiles meet exactly.
        rcVcopy(tile.bmin, _polygons->bmin);
        rcVcopy(tile.bmax, _polygons->bmax);
        // These three are in metres, unlike the cell counts used in the steps before.
        tile.walkableHeight = _settings.AgentHeight;
        tile.walkableRadius = _settings.AgentRadius;
        tile.walkableClimb = _settings.StepHeight;
        tile.cs = kCellSize;
        tile.ch = kCellHeight;

        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&tile, &data, &size)) return {};
        // Copied so that the caller owns plain bytes and Detour's buffer goes back to Detour's own
        // allocator.
        Bytes packed(data, data + size);
        dtFree(data);
        return packed;
    }

    Vec2i _tile;
    NavMesh::Settings _settings;
    int _height;  // these four in cells
    int _climb;
    int _radius;
    int _border;
    rcContext _context{false};
    // Each object is paired with Recast's matching free function, so it is released even when a
    // step fails.
    RecastPtr<rcHeightfield> _solid{rcAllocHeightfield(), rcFreeHeightField};
    RecastPtr<rcCompactHeightfield> _open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    RecastPtr<rcContourSet> _contours{rcAllocContourSet(), rcFreeContourSet};
    RecastPtr<rcPolyMesh> _polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    RecastPtr<rcPolyMeshDetail> _detail{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

}  // namespace

Bytes BuildNavTile(Vec2i tile, const NavMesh::Settings& settings) {
    return NavTileBuilder(tile, settings).Build();
}

}  // namespace engine
