#pragma once
// The routes of a level's four stages on the world's walkable mesh, as the route-marker sets
// show them: 0 the truck to its first parking place, 1 the car to the loading point behind the
// truck, 2 the loaded truck to its destination, 3 the unloaded car to its parking place. A
// stage the level does not have (the first two in levels 1 and 2) has no route.
#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class NavMesh;
}

namespace content {

struct LevelSpec;

struct StageRoute {
  std::vector<engine::Vec3> points;  // empty for a stage the level does not have
  bool complete = true;              // the walkable mesh reaches the stage's goal
};

using LevelRoutes = std::array<StageRoute, 4>;

// `truckId` picks the truck whose loading gear sets the loading and back-off points.
LevelRoutes PlanLevelRoutes(const engine::NavMesh& nav, const LevelSpec& level, int truckId);

// Points every `spacing` metres along a polyline (ground distance), starting `start` metres in
// and ending `end` metres before its end, each with the direction of travel there.
struct RoutePoint {
  engine::Vec3 position;
  engine::Vec3 direction;
};
std::vector<RoutePoint> PointsAlong(const std::vector<engine::Vec3>& line, float spacing,
                                    float start, float end);

float RouteLength(const std::vector<engine::Vec3>& line);

}  // namespace content
