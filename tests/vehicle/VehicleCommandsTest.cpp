// The test driver's "drive" and "autopilot" commands, on a running host.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"
#include "vehicle/VehicleCommands.h"

namespace vehicle {
namespace {

using Json = nlohmann::json;
using engine::Vec3;

// Runs the commands against a real host with one controllable car on flat ground and a nav mesh
// for the autopilot to plan on.
class VehicleCommandsTest : public ::testing::Test {
 protected:
  VehicleCommandsTest() : host(Options()) {
    engine::Log::SetConsoleEnabled(false);
    VehicleControls::Reset();
    AddVehicleCommands(host.driverCommands());
    // A flat strip 12 m wide from z -10 to 120, made of two triangles. The goals used below, at z
    // 40 to 60, lie well inside it.
    std::vector<Vec3> v = {{-6, 0, -10}, {-6, 0, 120}, {6, 0, 120}, {6, 0, -10}};
    std::vector<int> i = {0, 1, 2, 0, 2, 3};
    engine::Navigation::SetActive(engine::NavMesh::Build(v, i));
    engine::SceneObject* ground = engine::CreateObject("Ground");
    // The box is 1 m high, so with its centre at -0.5 its top lies at y 0, level with the nav
    // mesh.
    ground->transform().setPosition({0, -0.5f, 50});
    ground->AddComponent<engine::BoxCollider>()->setSize({40, 1, 200});
    car = BuildVehicle(engine::CreateObject("Car"), CarTuning(0));
    car->StartEngine();
    car->SetCanControl(true);
  }
  // The nav mesh, the goal source and the controls are static and would outlive this fixture. This
  // body runs before the host member is destroyed.
  ~VehicleCommandsTest() override {
    engine::Navigation::SetActive(nullptr);
    Autopilot::SetDefaultGoalSource(nullptr);
    VehicleControls::Reset();
  }
  // Static, because the constructor calls it to build the host before the fixture itself is
  // complete. The fixed seed and frame step keep runs repeatable.
  static engine::HostOptions Options() {
    engine::HostOptions o;
    o.openStore = false;
    o.openLogFile = false;
    o.seed = 1;
    o.frameStep = 0.02;
    o.dataDir = (std::filesystem::temp_directory_path() / "haulpark_vehicle_commands").string();
    return o;
  }
  // Looks the handler up by name and calls it directly, so an error it throws reaches the test.
  // The name must be registered, since the result of Find is dereferenced unchecked.
  Json Call(const Json& command) {
    return (*host.driverCommands().Find(command["cmd"].get<std::string>()))(command, host);
  }

  engine::EngineHost host;
  VehicleDrive* car = nullptr;
};

TEST_F(VehicleCommandsTest, DriveHoldsThePlayersInputsUntilReleased) {
  const Json answer = Call({{"cmd", "drive"}, {"throttle", 1}, {"steer", -3}});
  EXPECT_EQ(-1, answer["steer"].get<float>());  // clamped
  host.Steps(100);
  EXPECT_GT(car->speed(), 5);
  EXPECT_EQ(1, car->appliedInput().throttle);
  Call({{"cmd", "drive"}, {"release", true}});
  // Release must remove the override altogether; one left behind with zero inputs would still shut
  // out the live controls.
  EXPECT_FALSE(VehicleControls::overrideInput().has_value());
}

TEST_F(VehicleCommandsTest, BadFieldsAreRefusedAndChangeNothing) {
  // Each command has a fault of its own, such as a number for a flag or two coordinates for three.
  // The last has a good target and only a bad seed, so a valid part must not take effect before
  // the rest is checked.
  const Json bad[] = {
      {{"cmd", "drive"}, {"throttle", "full"}},
      {{"cmd", "drive"}, {"handbrake", 1}},
      {{"cmd", "autopilot"}, {"on", "yes"}},
      {{"cmd", "autopilot"}, {"on", true}},  // no target and no marker source
      {{"cmd", "autopilot"}, {"on", true}, {"target", {1, 2}}},
      {{"cmd", "autopilot"}, {"on", true}, {"target", {0, 0, 50}}, {"seed", -1}},
  };
  for (const Json& c : bad) {
    EXPECT_THROW(Call(c), engine::DriverError) << c.dump();
    EXPECT_FALSE(VehicleControls::overrideInput().has_value()) << c.dump();
  }
}

TEST_F(VehicleCommandsTest, AutopilotDrivesTheControlledVehicleToTheTargetThenLetsGo) {
  Json answer = Call({{"cmd", "autopilot"}, {"on", true}, {"target", {0, 0, 60}}});
  EXPECT_TRUE(answer["on"].get<bool>());
  // The command without "on" only asks for the state. The loop stops on arrival or after 100
  // rounds of 25 steps, so a car that is stuck fails the next check and does not hang the test.
  for (int i = 0; i < 100 && !Call({{"cmd", "autopilot"}})["arrived"].get<bool>(); ++i)
    host.Steps(25);
  EXPECT_TRUE(Call({{"cmd", "autopilot"}})["arrived"].get<bool>());
  answer = Call({{"cmd", "autopilot"}, {"on", false}});
  EXPECT_FALSE(answer["on"].get<bool>());
  EXPECT_NEAR(60, car->transform().position().z, 3);
  EXPECT_FALSE(VehicleControls::overrideInput().has_value());
}

TEST_F(VehicleCommandsTest, WithoutATargetTheAutopilotFollowsTheMarkerSource) {
  Autopilot::SetDefaultGoalSource([] { return AutopilotGoal{{0, 0, 40}, {0, 0, 1}, {2, 2, 3}}; });
  Json answer = Call({{"cmd", "autopilot"}, {"on", true}});
  host.Steps(600);
  answer = Call({{"cmd", "autopilot"}, {"on", true}});  // a second "on" starts afresh
  // The restarted autopilot already stands at its goal, so these steps must not carry the car away
  // from z 40.
  host.Steps(50);
  EXPECT_EQ("Car", answer["vehicle"].get<std::string>());
  EXPECT_NEAR(40, car->transform().position().z, 3);
  // A drive command takes over from the autopilot.
  Call({{"cmd", "drive"}, {"brake", 1}});
  host.Steps(5);
  // The autopilot is looked up by its object's name and must still exist, only switched off.
  EXPECT_FALSE(engine::FindObject("DriverAutopilot", true)->GetComponent<Autopilot>()->enabled());
}

}  // namespace
}  // namespace vehicle
