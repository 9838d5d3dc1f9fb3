// Route guidance in level 3 as a player meets it, through the headless driver: the arrow over
// the driven vehicle points at its marker, the route line runs from the vehicle to the marker
// of the current stage, stays still while the game is paused, is empty while the car is being
// loaded, and then leads the car to its own marker.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DriverProcess.h"
#include "platform/engine/Math.h"

namespace {

using app::testing::DriverProcess;
using app::testing::TempFolder;
using engine::Vec3;
using Json = nlohmann::json;

constexpr double kReplan = 3;  // seconds between two plans of the route line

Vec3 ToVec3(const Json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float Flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class RouteGuidanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver_.child().started());
    Send({{"cmd", "pref_set"}, {"key", "Level"}, {"type", "int"}, {"value", 3}});
    Send({{"cmd", "step"}, {"seconds", 0.02}});
    Send({{"cmd", "load"}, {"scene", "GamePlay"}});
  }

  Json Send(const Json& command) {
    Json answer = driver_.Send(command);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
        << command.dump() << " -> " << driver_.lastRaw() << "\n"
        << driver_.Stderr();
    return answer;
  }
  Json Find(const std::string& path) { return Send({{"cmd", "find"}, {"path", path}}); }
  Vec3 Position(const std::string& path) { return ToVec3(Find(path)["position"]); }
  bool Active(const std::string& path) { return Find(path).value("active", false); }
  Json Line() { return Find("GamePlay/PathDrawer")["line"]; }
  void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }

  // Advances in small steps until `done` holds; false after `timeout` seconds of game time.
  bool AdvanceUntil(const std::function<bool()>& done, double timeout) {
    for (double t = 0; t < timeout; t += 0.25) {
      if (done()) return true;
      Advance(0.25);
    }
    return done();
  }

  // The line leads from the vehicle to the marker (within a few metres at each end).
  bool LineLeads(const std::string& vehicle, const std::string& marker) {
    const Json line = Line();
    if (line.size() < 2) return false;
    return Flat(ToVec3(line.front()), Position(vehicle)) < 4 &&
           Flat(ToVec3(line.back()), Position(marker)) < 2;
  }

  // Angle in degrees between the arrow's forward axis and the way to the target.
  float ArrowError(const std::string& arrow, const std::string& target) {
    const Json found = Find(arrow);
    const Vec3 forward = engine::EulerDegrees(ToVec3(found["rotation"])) * engine::kForward;
    const Vec3 way = glm::normalize(Position(target) - ToVec3(found["position"]));
    return glm::degrees(std::acos(std::clamp(glm::dot(forward, way), -1.0f, 1.0f)));
  }

  TempFolder folder_;
  DriverProcess driver_{folder_.path(), {"--scene", "Demo", "--seed", "5"}};
};

TEST_F(RouteGuidanceTest, TheTruckIsShownTheWayToItsMarkerAndTheLineHoldsStillWhilePaused) {
  Advance(1);
  EXPECT_TRUE(Active("GamePlay/truck/arrow"));
  EXPECT_FALSE(Active("GamePlay/car/arrow")) << "the car's engine is off";
  EXPECT_LT(ArrowError("GamePlay/truck/arrow", "GamePlay/truckParkFbx"), 3.0f);
  EXPECT_TRUE(LineLeads("GamePlay/truck", "GamePlay/truckParkFbx")) << Line().dump();

  // Driving on, the arrow keeps pointing at the marker and the line starts from the truck.
  Send({{"cmd", "drive"}, {"throttle", 1}, {"steer", 0.1}});
  Advance(3);
  Send({{"cmd", "drive"}, {"release", true}});
  EXPECT_LT(ArrowError("GamePlay/truck/arrow", "GamePlay/truckParkFbx"), 3.0f);
  EXPECT_TRUE(AdvanceUntil([&] { return LineLeads("GamePlay/truck", "GamePlay/truckParkFbx"); },
                           kReplan + 0.5));

  // Off the road no path is found; back on it, the line comes back from where the truck is.
  Send({{"cmd", "teleport"}, {"path", "GamePlay/truck"}, {"position", {-35, 0.2, 5}}});
  EXPECT_TRUE(AdvanceUntil([&] { return Line().empty(); }, kReplan + 0.5));
  Send({{"cmd", "teleport"}, {"path", "GamePlay/truck"}, {"position", {-50, 0.2, 10}}});
  EXPECT_TRUE(AdvanceUntil([&] { return LineLeads("GamePlay/truck", "GamePlay/truckParkFbx"); },
                           kReplan + 0.5));

  Send({{"cmd", "click"}, {"name", "PauseBtn"}});
  const Json paused = Line();
  const Vec3 drawer = Position("GamePlay/PathDrawer");
  Advance(2 * kReplan);
  EXPECT_EQ(Line(), paused) << "no re-plan while paused";
  EXPECT_EQ(Position("GamePlay/PathDrawer"), drawer);
  Send({{"cmd", "click"}, {"name", "ResumeBtn"}});
}

TEST_F(RouteGuidanceTest, TheLineFollowsTheStagesEmptyWhileTheCarIsLoaded) {
  Advance(0.5);
  Send({{"cmd", "autopilot"}, {"on", true}});
  // Stage 2: the car is driven onto the truck; after the next plan the line is empty and stays
  // so until the car rides on the truck.
  ASSERT_TRUE(AdvanceUntil([&] { return Active("GamePlay/car/arrow"); }, 120));
  EXPECT_TRUE(AdvanceUntil([&] { return Line().empty(); }, kReplan + 0.5));
  while (!Find("GamePlay/truck/car").value("exists", false)) {
    ASSERT_TRUE(Line().empty()) << "a path while the car is being loaded: " << Line().dump();
    Advance(0.5);
  }
  // Stage 3: the loaded truck is led to its destination.
  ASSERT_TRUE(AdvanceUntil([&] { return Active("GamePlay/truck/arrow"); }, 10));
  EXPECT_TRUE(AdvanceUntil([&] { return LineLeads("GamePlay/truck", "GamePlay/truckParkFbx"); },
                           kReplan + 0.5));
  // Stage 4: the unloaded car is led to its own marker.
  ASSERT_TRUE(AdvanceUntil([&] { return Active("GamePlay/carParkFbx"); }, 200));
  EXPECT_TRUE(
      AdvanceUntil([&] { return LineLeads("GamePlay/car", "GamePlay/carParkFbx"); }, kReplan + 2));
  EXPECT_LT(ArrowError("GamePlay/car/arrow", "GamePlay/carParkFbx"), 3.0f);
}

}  // namespace
