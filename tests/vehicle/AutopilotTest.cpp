// The autopilot: plans over the walkable mesh, drives round a corner to a marker and stops in
// it, backs up to a goal close behind, and repeats exactly with the same seed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "VehicleWorld.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Render.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/Autopilot.h"

namespace vehicle::testing {
namespace {

// A 10 m wide road north from the start, turning east after 40 m, with a block of buildings
// filling the inside of the bend; the marker stands on the eastern leg, 60 m from the start.
struct CornerRoad {
  static std::shared_ptr<engine::NavMesh> Mesh() {
    std::vector<Vec3> v = {{-5, 0, -10}, {-5, 0, 45}, {5, 0, 45},  {5, 0, -10},
                           {5, 0, 35},   {5, 0, 45},  {70, 0, 45}, {70, 0, 35}};
    std::vector<int> i = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::string error;
    auto mesh = engine::NavMesh::Build(v, i, {}, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
  }
  static AutopilotGoal Marker() { return {{45, 0, 40}, {1, 0, 0}, {2, 2.5f, 3}}; }
};

struct RunResult {
  bool arrived = false;
  float seconds = 0;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  bool reversed = false;
};

class AutopilotWorld : public VehicleWorld {
 protected:
  AutopilotWorld() { engine::Navigation::SetActive(CornerRoad::Mesh()); }
  ~AutopilotWorld() override { engine::Navigation::SetActive(nullptr); }

  void Scenery() {
    Ground(400);
    StaticBox("Block", {37.5f, 4, 12.5f}, {55, 8, 45});
  }
  Autopilot* StartAutopilot(const AutopilotGoal& goal, std::uint32_t seed = 1) {
    auto* pilot = engine::CreateObject("Autopilot")->AddComponent<Autopilot>();
    pilot->settings.seed = seed;
    pilot->SetGoal(goal);
    return pilot;
  }
  RunResult RunUntilArrived(Autopilot* pilot, VehicleDrive* v, float limit) {
    RunResult r;
    int steps = 0;
    while (steps * kStep < limit) {
      Steps(1);
      ++steps;
      r.reversed = r.reversed || pilot->reversing();
      if (pilot->arrived()) break;
    }
    r.arrived = pilot->arrived();
    r.seconds = steps * kStep;
    r.position = Pos(v);
    r.rotation = v->transform().rotation();
    return r;
  }
};

class AutopilotTest : public AutopilotWorld {};

TEST_F(AutopilotTest, DrivesRoundTheCornerAndStopsInsideTheMarker) {
  Scenery();
  VehicleDrive* car = Spawn(CarTuning(1));
  Autopilot* pilot = StartAutopilot(CornerRoad::Marker());
  const RunResult r = RunUntilArrived(pilot, car, 40);
  ASSERT_TRUE(r.arrived) << "at " << r.position.x << ", " << r.position.z;
  EXPECT_LT(r.seconds, 25);
  EXPECT_EQ(car, pilot->vehicle());
  EXPECT_GE(pilot->path().size(), 3u);  // it planned round the bend
  Run(2);                               // and stays
  EXPECT_TRUE(Autopilot::Inside(CornerRoad::Marker(), Pos(car)));
  EXPECT_GT(Up(car), 0.95f);
}

TEST_F(AutopilotTest, DrivesTheTruckThatHasControlAndLeavesTheOtherAlone) {
  Scenery();
  VehicleDrive* truck = Spawn(TruckTuning(2), {0, 0, 0});
  VehicleDrive* parked = Spawn(CarTuning(0), {-3.5f, 0, -8}, 0, false);
  const Vec3 parkedAt = Pos(parked);
  Autopilot* pilot = StartAutopilot(CornerRoad::Marker());
  const RunResult r = RunUntilArrived(pilot, truck, 60);
  EXPECT_TRUE(r.arrived) << "at " << r.position.x << ", " << r.position.z;
  EXPECT_LT(glm::distance(parkedAt, Pos(parked)), 0.05f);
}

TEST_F(AutopilotTest, BacksUpToAGoalCloseBehind) {
  Scenery();
  VehicleDrive* car = Spawn(CarTuning(2), {0, 0, 10});
  Autopilot* pilot = StartAutopilot({{0, 0, 2}, {0, 0, 1}, {2, 2.5f, 2.5f}});
  const RunResult r = RunUntilArrived(pilot, car, 20);
  EXPECT_TRUE(r.arrived);
  EXPECT_TRUE(r.reversed);
  EXPECT_GT(car->transform().forward().z, 0.9f);  // backed in, still facing north
}

TEST_F(AutopilotTest, BacksOutWhenItsNoseIsAgainstAWall) {
  Scenery();
  VehicleDrive* car = Spawn(CarTuning(4), {3, 0, 20}, 90);  // facing the block, 5 m away
  Autopilot* pilot = StartAutopilot(CornerRoad::Marker());
  const RunResult r = RunUntilArrived(pilot, car, 50);
  EXPECT_TRUE(r.arrived) << "at " << r.position.x << ", " << r.position.z;
  EXPECT_TRUE(r.reversed);
}

TEST_F(AutopilotTest, SwitchedOffItLetsGoOfTheControls) {
  Scenery();
  Spawn(CarTuning(0));
  Autopilot* pilot = StartAutopilot(CornerRoad::Marker());
  Run(1);
  EXPECT_TRUE(VehicleControls::overrideInput().has_value());
  pilot->setEnabled(false);
  EXPECT_FALSE(VehicleControls::overrideInput().has_value());
}

// The vehicle choice written plainly: the wanted vehicle while it is active and enabled, else
// the last one driven while the player still drives it, else, looked for at most every 0.25 s,
// the first vehicle driven by the player that a look over all objects finds.
struct PlainPick {
  engine::Ref<VehicleDrive> wanted;
  engine::Ref<VehicleDrive> driven;
  double nextSearch = 0;

  VehicleDrive* Pick() {
    VehicleDrive* picked = nullptr;
    if (VehicleDrive* v = wanted.get(); v && v->isActiveAndEnabled()) {
      picked = v;
    } else if (VehicleDrive* d = driven.get();
               d && d->isActiveAndEnabled() && d->drivenByPlayer()) {
      picked = d;
    } else if (engine::Time::time() >= nextSearch) {
      nextSearch = engine::Time::time() + 0.25;
      for (VehicleDrive* v : engine::FindObjectsOfType<VehicleDrive>())
        if (v->drivenByPlayer()) {
          picked = v;
          break;
        }
    }
    driven = picked;
    return picked;
  }
};

// Vehicles added, destroyed, switched off, deactivated with their parent, kept across scenes,
// started and stopped between steps: at every step the autopilot drives the one the plain
// choice picks, also where two are driven at once or the driven one is switched off.
TEST_F(AutopilotTest, PicksTheVehicleThePlainChoiceWouldAtEveryStep) {
  Ground(400);
  VehicleDrive* a = Spawn(CarTuning(0), {0, 0, 0});
  SceneObject* holder = engine::CreateObject("Holder");
  VehicleDrive* b = Spawn(CarTuning(1), {10, 0, 0}, 0, false);
  b->gameObject()->SetParent(holder);
  VehicleDrive* c = Spawn(CarTuning(2), {20, 0, 0}, 0, false);
  engine::KeepAcrossScenes(c->gameObject());
  VehicleDrive* d = Spawn(CarTuning(3), {30, 0, 0}, 0, false);
  VehicleDrive* e = nullptr;
  SceneObject* pilotObject = engine::CreateObject("Autopilot");
  auto* pilot = pilotObject->AddComponent<Autopilot>();
  pilot->setEnabled(false);  // stepped by hand below, beside the plain choice
  PlainPick plain;
  auto drive = [](VehicleDrive* v, bool on) {
    if (on) {
      v->StartEngine();
      v->SetCanControl(true);
    } else {
      v->KillEngine();
    }
  };
  const std::vector<std::pair<const char*, std::function<void()>>> events = {
      {"the first vehicle driven", [] {}},
      {"its engine stopped", [&] { drive(a, false); }},
      {"one under another object driven", [&] { drive(b, true); }},
      {"a new vehicle added, driven",
       [&] {
         e = Spawn(CarTuning(4), {40, 0, 0});
       }},
      {"the driven one's parent deactivated", [&] { holder->SetActive(false); }},
      {"the parent back and two more driven",
       [&] {
         holder->SetActive(true);
         drive(c, true);
         drive(e, false);
       }},
      {"the driven one destroyed", [&] { engine::Destroy(e->gameObject()); }},
      {"the first choice stopped", [&] { drive(b, false); }},
      {"a driven one switched off",
       [&] {
         drive(a, true);
         a->setEnabled(false);
       }},
      {"switched on again", [&] { a->setEnabled(true); }},
      {"one asked for",
       [&] {
         pilot->SetVehicle(d);
         plain.wanted = d;
       }},
      {"the asked for one destroyed", [&] { engine::Destroy(d->gameObject()); }},
  };
  int picked = 0;
  for (const auto& [what, change] : events) {
    SCOPED_TRACE(what);
    change();
    for (int step = 0; step < 40; ++step) {
      VehicleDrive* want = plain.Pick();
      pilot->StepOnce(kStep);
      ASSERT_EQ(pilot->vehicle(), want) << "step " << step;
      picked += want != nullptr;
      Steps(1);
    }
  }
  EXPECT_GT(picked, 200);
}

// The whole run in a world of its own, so two runs start from identical states.
// `drawn`: as a window or offscreen pictures would see it (the wheels and coins turn for the eye).
RunResult CornerRunInFreshWorld(std::uint32_t seed, bool drawn = false) {
  struct Fresh : AutopilotWorld {
    void TestBody() override {}
    RunResult Go(std::uint32_t seed, bool drawn) {
      engine::Presentation::SetDrawn(drawn);
      Scenery();
      VehicleDrive* car = Spawn(CarTuning(3));
      Autopilot* pilot = StartAutopilot(CornerRoad::Marker(), seed);
      RunResult r = RunUntilArrived(pilot, car, 40);
      Run(1);
      r.position = Pos(car);
      r.rotation = car->transform().rotation();
      TearDown();
      return r;
    }
  };
  return Fresh().Go(seed, drawn);
}

TEST(AutopilotDeterminism, SameSeedSameEndPose) {
  const RunResult a = CornerRunInFreshWorld(7);
  const RunResult b = CornerRunInFreshWorld(7);
  ASSERT_TRUE(a.arrived);
  EXPECT_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.rotation, b.rotation);
}

// What is done only for the eye while the world is drawn changes nothing that is simulated.
TEST(AutopilotDeterminism, SameSeedSameRunDrawnOrNot) {
  const RunResult headless = CornerRunInFreshWorld(7, false);
  const RunResult drawn = CornerRunInFreshWorld(7, true);
  ASSERT_TRUE(headless.arrived);
  EXPECT_EQ(headless.seconds, drawn.seconds);
  EXPECT_EQ(headless.position, drawn.position);
  EXPECT_EQ(headless.rotation, drawn.rotation);
}

}  // namespace
}  // namespace vehicle::testing
