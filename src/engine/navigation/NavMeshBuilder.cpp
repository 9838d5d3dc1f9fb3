/*
 * Turns a triangle list and agent settings into Detour tile blocks plus the grid parameters needed
 * to load them. Build runs the steps in a fixed order: CheckInput validates and sets the bounds,
 * grid and tile counts, ClassifyTriangles marks which triangles are walkable, and BucketTriangles
 * lists the triangles each tile needs. BuildTile then takes one tile through the Recast pipeline.
 * It only reads that shared state, so tiles can run on job workers as long as the earlier steps
 * have finished. Build finally gathers the non-empty tiles in grid order, or reports an error and
 * returns nothing.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>

#include "platform/engine/Jobs.h"

namespace engine::nav {
namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Recast as floats");

constexpr int kAutoSingleTileLimit = 1024;  // cells a side one tile may span when tiling is auto
constexpr int kMaxTileCells = 4096;
constexpr int kAutoTileCells = 256;
constexpr int kMaxGridCells = 1 << 24;  // cells a side of the whole geometry
constexpr int kMaxTiles = 1 << 20;
// Detour's standard filter passes only polygons that share a flag with its include mask, so a
// polygon left at 0 is never searched.
constexpr unsigned short kWalkableFlag = 1;
constexpr unsigned char kGroundArea = 0;

/// Keeps Recast's last error message so a failed build can say why.
class BuildContext : public rcContext {
 public:
  // The true turns logging on; without it rcContext drops messages before doLog sees them.
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  // Each error overwrites the one before, and warnings and progress messages are ignored.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, len);
  }
};

// Recast objects must go back through Recast's own free functions. These deleters let unique_ptr
// do that on every early return in BuildTile.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(float v) {
  return std::isfinite(v);
}

// Returns false so a caller can set the message and leave in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Gives messages such as "navmesh build: contours failed in tile (2, 5): ..." with Recast's own
// text at the end when it logged an error.
bool RecastFail(std::string& error, const BuildContext& ctx, const char* step, int tx, int ty) {
  std::string message = std::string("navmesh build: ") + step + " failed in tile (" +
                        std::to_string(tx) + ", " + std::to_string(ty) + ")";
  if (!ctx.lastError.empty()) message += ": " + ctx.lastError;
  return Fail(error, message);
}

// Returns the first problem found, or nullptr when the settings are usable.
const char* SettingsProblem(const NavMeshSettings& s) {
  const float values[] = {s.cellSize,      s.cellHeight,           s.agentHeight,
                          s.agentRadius,   s.agentMaxClimb,        s.agentMaxSlopeDegrees,
                          s.regionMinSize, s.regionMergeSize,      s.edgeMaxLength,
                          s.edgeMaxError,  s.detailSampleDistance, s.detailSampleMaxError};
  // Must come first: comparisons with NaN are false, so a NaN would slip through the range checks
  // below.
  if (!std::all_of(std::begin(values), std::end(values), Finite)) return "a setting is not finite";
  if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f) return "cell size and height must be positive";
  // Recast needs a walkable height of at least 3 cells, and BaseConfig derives it from this ratio.
  if (s.agentHeight < 3.0f * s.cellHeight) return "agent height must be at least 3 cell heights";
  if (s.agentRadius < 0.0f || s.agentMaxClimb < 0.0f) return "agent radius and climb must be >= 0";
  // At 90 degrees the cosine used by ClassifyTriangles drops to about 0 and vertical walls would
  // count as ground.
  if (s.agentMaxSlopeDegrees < 0.0f || s.agentMaxSlopeDegrees >= 90.0f)
    return "agent max slope must be in [0, 90) degrees";
  if (s.regionMinSize < 0.0f || s.regionMergeSize < 0.0f || s.edgeMaxLength < 0.0f ||
      s.edgeMaxError < 0.0f || s.detailSampleMaxError < 0.0f)
    return "region sizes, edge limits and detail error must be >= 0";
  // A Detour polygon has room for DT_VERTS_PER_POLYGON vertex indices and no more.
  if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON)
    return "verts per polygon must be 3 to 6";
  if (s.tileSize != 0 && (s.tileSize < 32 || s.tileSize > kMaxTileCells))
    return "tile size must be 0 (automatic) or 32 to 4096 cells";
  return nullptr;
}

// Converts settings to Recast's cell units, rounding against the agent: height and radius up,
// climb down. With cells 0.3 wide and 0.2 high, radius 0.5 becomes 2 cells, height 1.7 becomes 9
// and climb 0.9 becomes 4. Bounds, grid size and border are left for BuildTile to fill in per
// tile.
rcConfig BaseConfig(const NavMeshSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Region sizes are given as the side of a square in cells, while Recast wants an area: 8 becomes
  // 64 cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.vertsPerPoly;
  // The sample distance is a multiple of the cell size. Values under 0.9 become 0, which turns
  // height sampling off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  return cfg;
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(std::span<const glm::vec3> vertices, std::span<const int> indices,
                               const NavMeshSettings& settings)
    : vertices_(vertices), indices_(indices), settings_(settings) {}

// Besides validating, this sets the bounds, grid size and tile layout that the later steps read,
// so it must succeed before they run.
bool NavMeshBuilder::CheckInput(std::string& error) {
  if (const char* problem = SettingsProblem(settings_))
    return Fail(error, std::string("navmesh settings: ") + problem);
  if (indices_.empty() || indices_.size() % 3 != 0)
    return Fail(error,
                "navmesh build: need a non-empty triangle list (3 indices per triangle), got " +
                    std::to_string(indices_.size()) + " indices");
  // Recast takes both counts as int.
  if (vertices_.size() > static_cast<size_t>(INT32_MAX) ||
      indices_.size() / 3 > static_cast<size_t>(INT32_MAX))
    return Fail(error, "navmesh build: too many vertices or triangles");
  bmin_ = glm::vec3(INFINITY);
  bmax_ = glm::vec3(-INFINITY);
  // Only vertices that a triangle uses are checked and widen the bounds; a stray unused vertex has
  // no effect.
  for (size_t i = 0; i < indices_.size(); ++i) {
    const int index = indices_[i];
    if (index < 0 || static_cast<size_t>(index) >= vertices_.size())
      return Fail(error, "navmesh build: index " + std::to_string(i) + " = " +
                             std::to_string(index) + " is outside the " +
                             std::to_string(vertices_.size()) + " vertices");
    const glm::vec3& v = vertices_[index];
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z))
      return Fail(error, "navmesh build: vertex " + std::to_string(index) + " is not finite");
    bmin_ = glm::min(bmin_, v);
    bmax_ = glm::max(bmax_, v);
  }
  // Worked out in double and checked before rcCalcGridSize, whose conversion to int could overflow
  // on a huge span. The extra cell leaves room for its rounding.
  const double cellsX = std::ceil((double(bmax_.x) - bmin_.x) / settings_.cellSize) + 1.0;
  const double cellsZ = std::ceil((double(bmax_.z) - bmin_.z) / settings_.cellSize) + 1.0;
  if (cellsX > kMaxGridCells || cellsZ > kMaxGridCells)
    return Fail(error, "navmesh build: the geometry spans too many cells; use larger cells");
  rcCalcGridSize(&bmin_.x, &bmax_.x, settings_.cellSize, &gridW_, &gridH_);
  // rcCalcGridSize rounds to the nearest cell, so geometry thinner than half a cell gives 0. An
  // extent of 0.1 with 0.3 cells is raised to 1 here.
  gridW_ = std::max(gridW_, 1);
  gridH_ = std::max(gridH_, 1);

  tileCells_ = settings_.tileSize;
  // A 3000 by 500 cell grid exceeds the limit on one side, so it is cut into 256-cell tiles: 12 by
  // 2 of them.
  if (tileCells_ == 0 && (gridW_ > kAutoSingleTileLimit || gridH_ > kAutoSingleTileLimit))
    tileCells_ = kAutoTileCells;
  // From here on, tileCells_ == 0 means a single tile without a border.
  if (tileCells_ >= gridW_ && tileCells_ >= gridH_) tileCells_ = 0;  // one tile covers it all
  if (tileCells_ > 0) {
    tilesX_ = (gridW_ + tileCells_ - 1) / tileCells_;
    tilesY_ = (gridH_ + tileCells_ - 1) / tileCells_;
    // Widened before multiplying: 524288 tiles a side is possible with the smallest tile size, and
    // the product would overflow an int.
    if (static_cast<long long>(tilesX_) * tilesY_ > kMaxTiles)
      return Fail(error, "navmesh build: too many tiles; use a larger tile size");
  }
  return true;
}

void NavMeshBuilder::ClassifyTriangles() {
  // Either winding counts: content authored with either handedness must not lose its roads.
  const float minUp = std::cos(glm::radians(settings_.agentMaxSlopeDegrees));
  // The up component of a unit normal is the cosine of the slope, so a 45 degree limit accepts
  // about 0.707 and more. Triangles that fail keep RC_NULL_AREA but are still rasterised, so walls
  // and steep faces go on blocking the space they fill.
  const size_t count = indices_.size() / 3;
  areas_.assign(count, RC_NULL_AREA);
  for (size_t t = 0; t < count; ++t) {
    const glm::vec3& a = vertices_[indices_[3 * t]];
    const glm::vec3& b = vertices_[indices_[3 * t + 1]];
    const glm::vec3& c = vertices_[indices_[3 * t + 2]];
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // Zero-area triangles have no normal; the length test leaves them unwalkable and avoids
    // dividing by zero.
    if (length > 0.0f && std::abs(normal.y) / length >= minUp) areas_[t] = RC_WALKABLE_AREA;
  }
}

// Lists triangles by bounding box, so one may appear in several tiles, including some it does not
// really touch. That only costs time, whereas a missing one would leave a hole.
void NavMeshBuilder::BucketTriangles() {
  tileTriangles_.assign(static_cast<size_t>(tilesX_) * tilesY_, {});
  if (tileCells_ == 0) {
    auto& all = tileTriangles_[0];
    all.resize(indices_.size() / 3);
    for (size_t t = 0; t < all.size(); ++t) all[t] = static_cast<int>(t);
    return;
  }
  const float tileWidth = tileCells_ * settings_.cellSize;
  // Must match the borderSize in BuildTile, or a tile would lack geometry that its border area
  // covers.
  const float border = (BaseConfig(settings_).walkableRadius + 3) * settings_.cellSize;
  for (size_t t = 0; t < indices_.size() / 3; ++t) {
    const glm::vec3& a = vertices_[indices_[3 * t]];
    const glm::vec3& b = vertices_[indices_[3 * t + 1]];
    const glm::vec3& c = vertices_[indices_[3 * t + 2]];
    const glm::vec3 lo = glm::min(a, glm::min(b, c)) - bmin_ - border;
    const glm::vec3 hi = glm::max(a, glm::max(b, c)) - bmin_ + border;
    // The border can push the range off the grid, hence the clamp. With 76.8-wide tiles and a 1.5
    // border, a triangle from x = 70 to 80 past the minimum spans 68.5 to 81.5 and lands in
    // columns 0 and 1.
    const int x0 = std::clamp(static_cast<int>(std::floor(lo.x / tileWidth)), 0, tilesX_ - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor(hi.x / tileWidth)), 0, tilesX_ - 1);
    const int z0 = std::clamp(static_cast<int>(std::floor(lo.z / tileWidth)), 0, tilesY_ - 1);
    const int z1 = std::clamp(static_cast<int>(std::floor(hi.z / tileWidth)), 0, tilesY_ - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        tileTriangles_[static_cast<size_t>(z) * tilesX_ + x].push_back(static_cast<int>(t));
  }
}

// Returns true with polyCount 0 when the tile has no surface, which is not an error; false means
// error is set. Calls may run at once because each writes only through its own out, polyCount and
// error.
bool NavMeshBuilder::BuildTile(int tx, int ty, const rcConfig& base, NavTileData& out,
                               int& polyCount, std::string& error) const {
  polyCount = 0;
  const auto& triangles = tileTriangles_[static_cast<size_t>(ty) * tilesX_ + tx];
  if (triangles.empty()) return true;

  rcConfig cfg = base;
  // The full bounds supply the height range for every tile; tiling narrows only x and z below.
  rcVcopy(cfg.bmin, &bmin_.x);
  rcVcopy(cfg.bmax, &bmax_.x);
  if (tileCells_ == 0) {
    cfg.width = gridW_;
    cfg.height = gridH_;
  } else {
    const float tileWidth = tileCells_ * cfg.cs;
    cfg.tileSize = tileCells_;
    // The border lets a tile see its neighbours' geometry, so erosion does not eat into the seam
    // as if it were a wall. A 256-cell tile with a radius of 2 cells gets a border of 5 and a
    // 266-cell field.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = tileCells_ + 2 * cfg.borderSize;
    cfg.bmin[0] = bmin_.x + tx * tileWidth - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = bmin_.z + ty * tileWidth - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = bmin_.x + (tx + 1) * tileWidth + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = bmin_.z + (ty + 1) * tileWidth + cfg.borderSize * cfg.cs;
  }

  // One context per tile keeps error messages of tiles built at the same time apart.
  BuildContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return RecastFail(error, ctx, "heightfield", tx, ty);

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(triangles.size() * 3);
  areas.reserve(triangles.size());
  for (const int t : triangles) {
    // The copied indices still refer to the whole vertex array, which is why all of vertices_ is
    // passed to the rasteriser.
    tris.insert(tris.end(), indices_.begin() + 3 * t, indices_.begin() + 3 * t + 3);
    areas.push_back(areas_[t]);
  }
  if (!rcRasterizeTriangles(&ctx, &vertices_[0].x, static_cast<int>(vertices_.size()), tris.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid,
                            cfg.walkableClimb))
    return RecastFail(error, ctx, "rasterisation", tx, ty);

  // The order matters: this filter can make spans walkable again, such as kerbs within climbing
  // height, and the next two must then be able to reject them for ledges or low headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return RecastFail(error, ctx, "compact heightfield", tx, ty);
  // The compact field holds all that later steps need, so the larger one is released early to
  // limit memory while many tiles build at once.
  solid.reset();
  // Shrinks the surface by the agent radius, so paths can treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
    return RecastFail(error, ctx, "erosion", tx, ty);

  // Only the watershed partition reads the distance field; the monotone one does without it.
  if (settings_.partition == NavPartition::Watershed) {
    if (!rcBuildDistanceField(&ctx, *compact))
      return RecastFail(error, ctx, "distance field", tx, ty);
    if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
      return RecastFail(error, ctx, "regions", tx, ty);
  } else if (!rcBuildRegionsMonotone(&ctx, *compact, cfg.borderSize, cfg.minRegionArea,
                                     cfg.mergeRegionArea)) {
    return RecastFail(error, ctx, "regions", tx, ty);
  }

  std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return RecastFail(error, ctx, "contours", tx, ty);
  if (contours->nconts == 0) return true;

  std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
    return RecastFail(error, ctx, "polygon mesh (tile too dense? use tiles)", tx, ty);
  std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return RecastFail(error, ctx, "height detail", tx, ty);
  if (mesh->npolys == 0) return true;
  // Detour's 16-bit vertex indices reserve 0xffff. Checking here gives a message that names the
  // remedy instead of a bare packing failure.
  if (mesh->nverts >= 0xffff)
    return Fail(error, "navmesh build: tile (" + std::to_string(tx) + ", " + std::to_string(ty) +
                           ") has too many vertices; use a smaller tile size");

  // Recast's walkable area id is replaced by the ground area; polygons of another area keep their
  // id and get no flags.
  for (int i = 0; i < mesh->npolys; ++i) {
    const bool walkable = mesh->areas[i] == RC_WALKABLE_AREA;
    mesh->flags[i] = walkable ? kWalkableFlag : 0;
    if (walkable) mesh->areas[i] = kGroundArea;
  }

  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  params.tileX = tx;
  params.tileY = ty;
  // The mesh bounds are used rather than cfg's because Recast has already taken the border off
  // them.
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // Box queries such as those behind NavMesh::SamplePosition descend this tree instead of testing
  // every polygon of a tile.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size))
    return Fail(error, "navmesh build: packing tile (" + std::to_string(tx) + ", " +
                           std::to_string(ty) + ") failed");
  out = NavTileData(data, size);
  // Set only once out holds a block, so Build can read 0 as nothing to keep.
  polyCount = mesh->npolys;
  return true;
}

std::optional<NavMeshData> NavMeshBuilder::Build(std::string& error) {
  if (!CheckInput(error)) return std::nullopt;
  ClassifyTriangles();
  BucketTriangles();

  // Tiles are independent: build them on the job workers, then keep them in grid order.
  const rcConfig base = BaseConfig(settings_);
  const int tileCount = tilesX_ * tilesY_;
  // Sized up front so each job writes its own slot and needs no lock.
  std::vector<NavTileData> tiles(tileCount);
  std::vector<int> polys(tileCount, 0);
  std::vector<std::string> errors(tileCount);
  Jobs::ParallelFor(tileCount, [&](int i) {
    // Row by row, the same order as tileTriangles_: with 12 columns, i = 14 is tile (2, 1). The
    // result is ignored because a failure shows in errors[i].
    BuildTile(i % tilesX_, i / tilesX_, base, tiles[i], polys[i], errors[i]);
  });
  NavMeshData result;
  int maxPolys = 0;
  for (int i = 0; i < tileCount; ++i) {
    // Scanning in grid order reports the failed tile with the lowest index, whichever job finished
    // first.
    if (!errors[i].empty()) {
      error = errors[i];
      return std::nullopt;
    }
    if (polys[i] == 0) continue;
    maxPolys = std::max(maxPolys, polys[i]);
    result.tiles.push_back(std::move(tiles[i]));
  }
  if (result.tiles.empty()) {
    error = "navmesh build: no walkable surface (check slopes, agent size and region sizes)";
    return std::nullopt;
  }

  dtNavMeshParams& params = result.params;
  rcVcopy(params.orig, &bmin_.x);
  params.tileWidth = (tileCells_ == 0 ? gridW_ : tileCells_) * settings_.cellSize;
  params.tileHeight = (tileCells_ == 0 ? gridH_ : tileCells_) * settings_.cellSize;
  // Counts every grid position, including the empty tiles that were skipped above.
  params.maxTiles = tilesX_ * tilesY_;
  params.maxPolys = maxPolys;
  // A 32-bit reference packs the tile index, polygon index and a salt, for which Detour demands at
  // least 10 bits, leaving 22. For example, 24 tiles need 5 bits and 3000 polygons need 12, so 17
  // fits.
  const unsigned int tileBits = dtIlog2(dtNextPow2(static_cast<unsigned int>(params.maxTiles)));
  const unsigned int polyBits = dtIlog2(dtNextPow2(static_cast<unsigned int>(params.maxPolys)));
  if (tileBits + polyBits > 22) {
    error = "navmesh build: " + std::to_string(params.maxTiles) + " tiles of up to " +
            std::to_string(maxPolys) +
            " polygons exceed 32-bit polygon references; use larger cells or another tile size";
    return std::nullopt;
  }
  return result;
}

}  // namespace engine::nav
