// The shipped world and levels: the bake that ships is the bake of this world, and every
// level is laid out so that its stages can be driven: each route is whole on the walkable
// mesh, starts straight ahead of the vehicle, and keeps clear of the vehicle standing by.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "app/DriverProcess.h"
#include "content/GameData.h"
#include "content/LoadingGearBuilder.h"
#include "content/level/StagePlaces.h"
#include "content/level/StageRoutes.h"
#include "content/world/WorldNavMesh.h"
#include "platform/vehicle/VehicleTuning.h"

namespace content {
namespace {

using engine::Vec3;

const GameData& Data() {
  const GameDataLoad& load = ShippedGameData();
  if (!load.data) ADD_FAILURE() << load.error;
  return *load.data;
}

// Ground angle in degrees between the facing and the route's first (or last) metres.
float StartAngle(const Pose& start, const std::vector<Vec3>& route) {
  const auto ahead = PointsAlong(route, 1000, 8, 0);
  const Vec3 to = (ahead.empty() ? route.back() : ahead[0].position) - route.front();
  const Vec3 f = start.forward();
  const float c = (f.x * to.x + f.z * to.z) / std::hypot(to.x, to.z);
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

// Nearest ground distance from the route to a vehicle's footprint (half width, rear and front
// in its own frame), leaving out the route's last `skipEnd` metres.
float Clearance(const std::vector<Vec3>& route, const Pose& at, float halfWidth, float rear,
                float front, float skipEnd = 0) {
  float best = 1e9f;
  for (const RoutePoint& p : PointsAlong(route, 0.5f, 0, skipEnd)) {
    const Vec3 d = glm::inverse(at.rotation()) * (p.position - at.position);
    const float dx = std::max(0.0f, std::fabs(d.x) - halfWidth);
    const float dz = std::max({0.0f, rear - d.z, d.z - front});
    best = std::min(best, std::hypot(dx, dz));
  }
  return best;
}

TEST(ShippedDataTest, TheShippedBakeIsTheBakeOfTheShippedWorld) {
  const GameData& data = Data();
  // A copy of the bake folder, so that a missing bake would be built there, not in data/.
  app::testing::TempFolder copy;
  std::filesystem::copy(NavBakeFolder(data.dataDir), copy.path(),
                        std::filesystem::copy_options::recursive);
  const WorldNavLoad nav = LoadWorldNavMesh(data.world, copy.path());
  ASSERT_TRUE(nav.mesh) << nav.error;
  EXPECT_TRUE(nav.fromBake) << "data/navbake is stale: delete it and load the world once to "
                               "bake it again";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(NavBakeFolder(data.dataDir)),
                          std::filesystem::directory_iterator{}),
            1)
      << "only the bake of the current world ships";
}

TEST(ShippedDataTest, TwentyLevelsWithTheirOwnLinesAndGrowingBonuses) {
  const GameData& data = Data();
  ASSERT_EQ(data.levels.size(), static_cast<size_t>(kLevelCount));
  std::set<std::string> lines;
  for (const LevelSpec& level : data.levels) {
    EXPECT_TRUE(lines.insert(level.opening).second) << "level " << level.number;
    EXPECT_FALSE(level.coins.empty()) << "level " << level.number;
    if (level.number > 1) {
      const LevelSpec& before = data.levels[static_cast<size_t>(level.number - 2)];
      EXPECT_GT(level.bonus, before.bonus) << "level " << level.number;
      EXPECT_LE(level.carBay.x, before.carBay.x) << "bays only get tighter";
    }
  }
}

class LevelLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelLayoutTest, EveryStageCanBeDriven) {
  const GameData& data = Data();
  const LevelSpec& level = data.Level(GetParam());
  const TruckGearLayout gear = ComputeTruckGearLayout(vehicle::TruckTuning(0));
  const LevelRoutes routes = PlanLevelRoutes(*data.navMesh, level, 0);
  const bool truckOnly = level.number == 1, waiting = level.number == 2;
  const Pose& loadingAt = waiting ? level.truckSpawn : level.truckFirstParking;
  const Pose* starts[4] = {&level.truckSpawn, &level.carSpawn, &loadingAt,
                           &level.truckSecondParking};
  const Pose* goals[4] = {&level.truckFirstParking, nullptr, &level.truckSecondParking,
                          &level.carParking};
  for (int stage = 0; stage < 4; ++stage) {
    const StageRoute& route = routes[static_cast<size_t>(stage)];
    const bool has = stage == 0 ? !waiting : !truckOnly;
    ASSERT_EQ(!route.points.empty(), has) << "stage " << stage;
    if (!has) continue;
    EXPECT_TRUE(route.complete) << "stage " << stage << " cannot reach its goal";
    // The vehicles cannot turn on the spot: a truck's route starts ahead of it, a car's
    // within a turn of it (the unloaded car's starts to the side of the truck it faces).
    const float limit = stage == 0 || stage == 2 ? 30 : stage == 1 ? 70 : 110;
    EXPECT_LT(StartAngle(*starts[stage], route.points), limit) << "stage " << stage;
    if (goals[stage] && stage != 3) {
      // Trucks arrive along their bay (off the last bend of a trail at most).
      const Pose reversed{goals[stage]->position, goals[stage]->yaw + 180};
      std::vector<Vec3> back(route.points.rbegin(), route.points.rend());
      EXPECT_LT(StartAngle(reversed, back), 45) << "stage " << stage;
    }
  }
  if (truckOnly) return;
  // The car reaches the truck and leaves it without driving through it, and the truck does
  // not drive through the car that waits for it.
  EXPECT_GT(Clearance(routes[1].points, loadingAt, 1.2f, gear.rampFootZ, 5.0f, 2.0f), 1.0f);
  EXPECT_GT(Clearance(routes[3].points, level.truckSecondParking, 1.2f, gear.rampFootZ, 5.0f),
            1.0f);
  if (!waiting) {
    EXPECT_GT(Clearance(routes[0].points, level.carSpawn, 1.0f, -2.6f, 2.6f), 1.5f);
  }
}

TEST_P(LevelLayoutTest, OnlyTheOffRoadLevelsDriveIntoTheHills) {
  const GameData& data = Data();
  const LevelSpec& level = data.Level(GetParam());
  const AreaSpec& hills = data.world.offRoad.area;
  bool offRoad = false;
  for (const StageRoute& route : PlanLevelRoutes(*data.navMesh, level, 0))
    for (const Vec3& p : route.points)
      offRoad |= std::fabs(p.x - hills.center.x) < hills.size.x * 0.5f - 12 &&
                 std::fabs(p.z - hills.center.y) < hills.size.y * 0.5f - 12;
  EXPECT_EQ(offRoad, level.number == 14 || level.number == 17);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayoutTest, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace content
