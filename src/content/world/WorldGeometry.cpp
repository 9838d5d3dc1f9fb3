/*
 * Derives plain geometry from the world layout: solid boxes for buildings, obstacles, trees, lamps
 * and rocks, and the triangles from which a navigation mesh is made. Layout points are Vec2 whose
 * y is the world's z, and yaw is in degrees, with 0 facing +z. BuildNavInput draws on the rest: it
 * lays down roads and areas, adds the town's boxes, then the off-road cells that OnOffRoadWay
 * accepts, and last the off-road boxes.
 */
#include "content/world/WorldGeometry.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec2;
using engine::Vec3;

Vec2 Rotate(Vec2 local, float yawDegrees) {
  const float r = glm::radians(yawDegrees), c = std::cos(r), s = std::sin(r);
  // x runs along the frame's right (cos, -sin), z along its forward (sin, cos).
  return {local.x * c + local.y * s, -local.x * s + local.y * c};
}

// The arguments are x first, so the angle is measured from +z: (0, 1) gives 0 and (1, 0) gives 90.
// Rotate by that yaw turns (0, 1) back into the direction.
float YawOf(Vec2 direction) {
  return glm::degrees(std::atan2(direction.x, direction.y));
}

// A kind not named here gets the crate's size, misspelt ones included.
Vec3 ObstacleSize(const std::string& kind) {
  if (kind == "car") return {1.9f, 1.5f, 4.5f};
  if (kind == "container") return {2.5f, 2.6f, 6.1f};
  if (kind == "barrier") return {0.6f, 1.0f, 3.0f};
  return {1.2f, 1.2f, 1.2f};  // crate
}

std::vector<SolidBox> SolidBoxes(const WorldLayout& world) {
  std::vector<SolidBox> out;
  for (const BuildingSpec& b : world.buildings)
    out.push_back({{b.center.x, 0, b.center.y}, b.size, b.yaw});
  for (const ObstacleSpec& o : world.obstacles)
    out.push_back({{o.center.x, 0, o.center.y}, ObstacleSize(o.kind), o.yaw});
  // Only a slim trunk is solid, the same for every tree whatever its height.
  for (const Vec2& t : world.trees) out.push_back({{t.x, 0, t.y}, {0.6f, 3, 0.6f}, 0});
  for (const PlacedSpec& l : world.lamps)
    out.push_back({{l.center.x, 0, l.center.y}, {0.3f, 5, 0.3f}, 0});
  return out;
}

std::vector<SolidBox> OffRoadSolidBoxes(const WorldLayout& world) {
  std::vector<SolidBox> out;
  for (const Vec2& t : world.offRoad.trees)
    out.push_back({{t.x, world.OffRoadHeight(t.x, t.y), t.y}, {0.6f, 3, 0.6f}, 0});
  // Rocks are sunk by a fifth of their size: one of size 2 starts 0.4 below the ground, is 1.6
  // high and so stands 1.2 above it.
  for (const RockSpec& r : world.offRoad.rocks)
    out.push_back(
        {{r.center.x, world.OffRoadHeight(r.center.x, r.center.y) - 0.2f * r.size, r.center.y},
         Vec3(r.size, r.size * 0.8f, r.size),
         0});
  return out;
}

namespace {

void AddQuad(NavInput& in, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const int base = static_cast<int>(in.vertices.size());
  in.vertices.insert(in.vertices.end(), {a, b, c, d});
  in.indices.insert(in.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddRect(NavInput& in, Vec2 center, Vec2 size, float yaw, float y) {
  const Vec2 h = size * 0.5f;
  const Vec2 c[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Vec3 p[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 w = center + Rotate(c[i], yaw);
    p[i] = {w.x, y, w.y};
  }
  AddQuad(in, p[0], p[1], p[2], p[3]);
}

// The box's four walls and its top.
void AddBox(NavInput& in, const SolidBox& box) {
  const Vec2 h(box.size.x * 0.5f, box.size.z * 0.5f);
  const Vec2 c[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Vec3 lo[4], hi[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 w = Vec2(box.base.x, box.base.z) + Rotate(c[i], box.yaw);
    // Walls start half a metre below the base, so that they still meet ground that falls away
    // under the box.
    lo[i] = {w.x, box.base.y - 0.5f, w.y};
    hi[i] = {w.x, box.base.y + box.size.y, w.y};
  }
  for (int i = 0; i < 4; ++i) AddQuad(in, lo[i], lo[(i + 1) % 4], hi[(i + 1) % 4], hi[i]);
  AddQuad(in, hi[0], hi[1], hi[2], hi[3]);
}

}  // namespace

float DistanceToTrack(const WorldLayout& world, Vec2 p) {
  float best = 1e30f;
  const auto& t = world.offRoad.track;
  for (size_t i = 1; i < t.size(); ++i) {
    const Vec2 a = t[i - 1], ab = t[i] - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives 1.3, held to 1, and a distance of 5. Two equal track points count as a single point
    // instead of dividing by zero. A track of fewer than two points leaves the result at 1e30.
    const float u = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::distance(p, a + u * ab));
  }
  return best;
}

bool OnOffRoadWay(const WorldLayout& world, Vec2 p, float trackReach) {
  if (DistanceToTrack(world, p) <= trackReach) return true;
  for (const AreaSpec& c : world.offRoad.clearings)
    if (std::fabs(p.x - c.center.x) <= c.size.x * 0.5f &&
        std::fabs(p.y - c.center.y) <= c.size.y * 0.5f)
      return true;
  return false;
}

TerrainGrid OffRoadGrid(const WorldLayout& world, float cell) {
  const AreaSpec& a = world.offRoad.area;
  TerrainGrid g;
  // Rounds up to whole cells, at least one, and keeps the area's centre. An area 101 wide with
  // cells of 2 gets 51 cells, 102 in all, so it starts half a metre further out. The cell size
  // must be above zero.
  g.cellsX = std::max(1, static_cast<int>(std::ceil(a.size.x / cell)));
  g.cellsZ = std::max(1, static_cast<int>(std::ceil(a.size.y / cell)));
  g.size = {static_cast<float>(g.cellsX) * cell, static_cast<float>(g.cellsZ) * cell};
  g.origin = a.center - g.size * 0.5f;
  return g;
}

NavInput BuildNavInput(const WorldLayout& world) {
  NavInput in;
  for (const RoadSpec& road : world.roads)
    for (size_t i = 1; i < road.points.size(); ++i) {
      const Vec2 a = road.points[i - 1], b = road.points[i];
      // Each segment reaches half a width past its ends so that bends have no gaps.
      const float length = glm::distance(a, b) + road.width;
      AddRect(in, (a + b) * 0.5f, {road.width, length}, YawOf(b - a), 0);
    }
  for (const AreaSpec& area : world.areas) AddRect(in, area.center, area.size, area.yaw, 0);
  for (const SolidBox& box : SolidBoxes(world)) AddBox(in, box);

  // The off-road track: the rolling ground's cells along its centre line.
  const float cell = 2;
  const TerrainGrid g = OffRoadGrid(world, cell);
  // Cells are tested by their centres, so half a cell is added to keep those that the track's edge
  // only partly covers.
  const float reach = world.offRoad.trackWidth * 0.5f + cell * 0.5f;
  // Heights are sampled at the corners, so neighbouring cells meet without steps.
  auto at = [&](float x, float z) { return Vec3(x, world.OffRoadHeight(x, z), z); };
  for (int iz = 0; iz < g.cellsZ; ++iz)
    for (int ix = 0; ix < g.cellsX; ++ix) {
      const Vec2 p0 = g.origin + Vec2(static_cast<float>(ix), static_cast<float>(iz)) * cell;
      if (!OnOffRoadWay(world, p0 + Vec2(cell * 0.5f), reach)) continue;
      AddQuad(in, at(p0.x, p0.y), at(p0.x + cell, p0.y), at(p0.x + cell, p0.y + cell),
              at(p0.x, p0.y + cell));
    }
  for (const SolidBox& box : OffRoadSolidBoxes(world)) AddBox(in, box);
  return in;
}

engine::NavMeshSettings WorldNavSettings() {
  engine::NavMeshSettings s;
  s.cellSize = 0.3f;
  s.cellHeight = 0.2f;
  s.agentHeight = 2.0f;
  s.agentRadius = 1.0f;
  // Two cell heights, and well below the lowest obstacle, the barrier of 1.0, so agents go round
  // obstacles instead of stepping onto them.
  s.agentMaxClimb = 0.4f;
  s.agentMaxSlopeDegrees = 25.0f;
  s.partition = engine::NavPartition::Watershed;
  return s;
}

}  // namespace content
