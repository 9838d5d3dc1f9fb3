/*
 * Plans the ground routes of a level's stages and spaces points along them. PlanLevelRoutes takes
 * the truck's poses and gear layout, derives the stops around it, and has Plan join the mesh paths
 * between them. PointsAlong then works on any such polyline, measuring distance on the ground and
 * ignoring height.
 */
#include "content/level/StageRoutes.h"

#include "content/LoadingGearBuilder.h"
#include "content/data/LevelTable.h"
#include "content/level/StagePlaces.h"
#include "platform/engine/NavMesh.h"
#include "platform/vehicle/VehicleTuning.h"

namespace content {

namespace {

using engine::Vec3;

StageRoute Plan(const engine::NavMesh& nav, std::initializer_list<Vec3> stops) {
  StageRoute route;
  const Vec3* from = nullptr;
  for (const Vec3& stop : stops) {
    if (from) {
      std::vector<Vec3> corners;
      bool complete = false;
      // A failed leg becomes a straight line, because the level check skips a route with no points
      // as a stage the level lacks.
      if (!nav.FindPath(*from, stop, corners, &complete) || corners.empty()) {
        route.complete = false;
        corners = {*from, stop};
      } else if (!complete) {
        route.complete = false;
      }
      // A later leg starts at the stop the previous one made for, so its first corner would repeat
      // that point.
      if (!route.points.empty()) corners.erase(corners.begin());
      route.points.insert(route.points.end(), corners.begin(), corners.end());
    }
    from = &stop;
  }
  return route;
}

}  // namespace

LevelRoutes PlanLevelRoutes(const engine::NavMesh& nav, const LevelSpec& level, int truckId) {
  LevelRoutes routes;
  if (level.number != 2)
    routes[0] = Plan(nav, {level.truckSpawn.position, level.truckFirstParking.position});
  if (level.number == 1) return routes;
  const TruckGearLayout gear = ComputeTruckGearLayout(vehicle::TruckTuning(truckId));
  // In level 2 the truck is loaded where it spawns, so stages 1 and 2 start from that pose.
  const Pose& loadingAt = level.number == 2 ? level.truckSpawn : level.truckFirstParking;
  const StagePlaces loading = StagePlacesAround(loadingAt.position, loadingAt.rotation(), gear);
  routes[1] = Plan(nav, {level.carSpawn.position, loading.staging, loading.loading});
  routes[2] = Plan(nav, {loadingAt.position, level.truckSecondParking.position});
  const StagePlaces unloading = StagePlacesAround(level.truckSecondParking.position,
                                                  level.truckSecondParking.rotation(), gear);
  routes[3] = Plan(nav, {unloading.backOff, level.carParking.position});
  return routes;
}

float RouteLength(const std::vector<Vec3>& line) {
  float total = 0;
  for (size_t i = 1; i < line.size(); ++i)
    total += glm::length(engine::Vec2(line[i].x - line[i - 1].x, line[i].z - line[i - 1].z));
  return total;
}

std::vector<RoutePoint> PointsAlong(const std::vector<Vec3>& line, float spacing, float start,
                                    float end) {
  std::vector<RoutePoint> out;
  const float total = RouteLength(line);
  if (line.size() < 2 || spacing <= 0) return out;
  float next = start, walked = 0;
  for (size_t i = 1; i < line.size() && next <= total - end; ++i) {
    const Vec3 a = line[i - 1], b = line[i];
    const float len = glm::length(engine::Vec2(b.x - a.x, b.z - a.z));
    // Skips repeated or vertically stacked points, which would divide by zero below.
    if (len < 1e-4f) continue;
    const Vec3 dir = glm::normalize(Vec3(b.x - a.x, 0, b.z - a.z));
    // With legs of 6 m and 4 m, spacing 4, start 1 and end 1, points fall at 1, 5 and 9 m; the
    // last lies (9 - 6) / 4 = 0.75 along the second leg.
    while (next <= walked + len && next <= total - end) {
      out.push_back({a + (b - a) * ((next - walked) / len), dir});
      next += spacing;
    }
    walked += len;
  }
  return out;
}

}  // namespace content
