#include "content/level/LevelPlacement.h"

#include <algorithm>
#include <cmath>

#include "content/level/StageRoutes.h"
#include "content/world/WorldGeometry.h"
#include "platform/engine/NavMesh.h"
#include "platform/vehicle/VehicleTuning.h"

namespace content {
namespace {

using engine::Vec3;

// The ground outline of a vehicle in its own frame (x right, z forward).
struct Footprint {
  float halfWidth = 0;
  float rear = 0;
  float front = 0;
};

// The outline that holds every vehicle of a kind.
Footprint LargestOf(bool trucks) {
  Footprint f{0, 0, 0};
  const int count = trucks ? vehicle::kTruckTuningCount : vehicle::kCarTuningCount;
  for (int id = 0; id < count; ++id) {
    const vehicle::VehicleTuning& t = trucks ? vehicle::TruckTuning(id) : vehicle::CarTuning(id);
    for (const vehicle::BodyBox& box : t.body) {
      f.halfWidth = std::max(f.halfWidth, std::fabs(box.center.x) + box.size.x * 0.5f);
      f.rear = std::min(f.rear, box.center.z - box.size.z * 0.5f);
      f.front = std::max(f.front, box.center.z + box.size.z * 0.5f);
    }
  }
  return f;
}

// How far a point may lie from the mesh and still count as on it.
constexpr float kOnMeshTolerance = 0.35f;

bool OnMesh(const engine::NavMesh& nav, const Vec3& point) {
  Vec3 hit;
  if (!nav.SamplePosition(point, 2.0f, hit)) return false;
  return std::hypot(hit.x - point.x, hit.z - point.z) <= kOnMeshTolerance;
}

// Whether the vehicle fits at the pose. The mesh keeps the agent's radius from every wall and
// edge, so the outline shrunk by that radius must lie on it.
bool HasRoom(const engine::NavMesh& nav, const Pose& pose, const Footprint& f, float agentRadius) {
  const float x = std::max(0.0f, f.halfWidth - agentRadius);
  const float rear = std::min(0.0f, f.rear + agentRadius);
  const float front = std::max(0.0f, f.front - agentRadius);
  const int steps = std::max(1, static_cast<int>(std::ceil(front - rear)));
  for (int i = 0; i <= steps; ++i) {
    const float z = rear + (front - rear) * static_cast<float>(i) / static_cast<float>(steps);
    for (const float side : {-x, 0.0f, x})
      if (!OnMesh(nav, pose.position + pose.rotation() * Vec3(side, 0, z))) return false;
  }
  return true;
}

// The first problem of one level, as "<field>: <reason>", or "".
std::string CheckLevel(const LevelSpec& level, const engine::NavMesh& nav, const Footprint& truck,
                       const Footprint& car, float agentRadius) {
  const bool truckOnly = level.number == 1, waiting = level.number == 2;
  struct Place {
    const char* field;
    const Pose* pose;
    const Footprint* vehicle;
  };
  std::vector<Place> places{{"truckSpawn", &level.truckSpawn, &truck}};
  if (!waiting) places.push_back({"truckFirstParking", &level.truckFirstParking, &truck});
  if (!truckOnly) {
    places.push_back({"truckSecondParking", &level.truckSecondParking, &truck});
    places.push_back({"carSpawn", &level.carSpawn, &car});
    places.push_back({"carParking", &level.carParking, &car});
  }
  for (const Place& p : places) {
    if (!OnMesh(nav, p.pose->position))
      return std::string(p.field) +
             ": lies off the drivable ground (in a building, an obstacle "
             "or beyond the roads)";
    if (!HasRoom(nav, *p.pose, *p.vehicle, agentRadius))
      return std::string(p.field) +
             ": the vehicle does not fit there as it is turned (it would stand in a building, an "
             "obstacle or off the drivable ground)";
  }
  // Where each stage's route ends, the field that sets that end, and why it is refused.
  const char* loadingField = waiting ? "truckSpawn" : "truckFirstParking";
  const std::string why[4] = {
      "truckFirstParking: cannot be reached from truckSpawn on the drivable ground",
      std::string("carSpawn: the car cannot reach the loading place behind the truck at ") +
          loadingField + " from here",
      std::string("truckSecondParking: cannot be reached from ") + loadingField +
          " on the drivable ground",
      "carParking: cannot be reached from where the car leaves the truck at "
      "truckSecondParking"};
  for (int truckId = 0; truckId < vehicle::kTruckTuningCount; ++truckId) {
    const LevelRoutes routes = PlanLevelRoutes(nav, level, truckId);
    for (size_t stage = 0; stage < routes.size(); ++stage) {
      const StageRoute& route = routes[stage];
      if (route.points.empty() || route.complete) continue;
      // Only the car's stages depend on the truck (its loading gear places the car).
      return why[stage] +
             (stage == 1 || stage == 3 ? " (with truck " + std::to_string(truckId) + ")" : "");
    }
  }
  return {};
}

}  // namespace

std::string CheckLevelPlacements(const std::vector<LevelSpec>& levels, const engine::NavMesh& nav,
                                 const std::string& source) {
  const Footprint truck = LargestOf(true);
  const Footprint car = LargestOf(false);
  const float agentRadius = WorldNavSettings().agentRadius;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string problem = CheckLevel(levels[i], nav, truck, car, agentRadius);
    if (!problem.empty()) return source + ": levels[" + std::to_string(i) + "]." + problem;
  }
  return {};
}

}  // namespace content
