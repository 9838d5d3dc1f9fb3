// The vehicle layer in a town: one fixed step of a world with the truck (carrying the car) and
// a town's static colliders (a road mesh, 300 buildings, 40 trigger volumes), and the
// autopilot's own cost per step and per re-plan.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"

namespace {

using engine::Vec3;
using namespace vehicle;

constexpr float kTown = 300;  // roads every 60 m both ways, 10 m wide
constexpr float kBlock = 60;
constexpr float kRoad = 10;

// Built once and shared by every TownWorld, so later worlds skip the build.
std::shared_ptr<engine::NavMesh> RoadMesh() {
  static const auto mesh = [] {
    std::vector<Vec3> v;
    std::vector<int> i;
    // Winds both triangles to face up, given x0 < x1 and z0 < z1; b must be read before the
    // vertices are added.
    auto quad = [&](float x0, float z0, float x1, float z1) {
      const int b = static_cast<int>(v.size());
      v.insert(v.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
      i.insert(i.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    const float h = kRoad / 2;
    // Six lines each way, at 0 to 300, each cut into 31 strips from -5 to 305: 372 quads in all.
    for (float c = 0; c <= kTown; c += kBlock)
      for (float s = -h; s < kTown + h; s += 10) {
        quad(s, c - h, std::min(s + 10, kTown + h), c + h);
        quad(c - h, s, c + h, std::min(s + 10, kTown + h));
      }
    return std::shared_ptr<engine::NavMesh>(engine::NavMesh::Build(v, i));
  }();
  return mesh;
}

// A town world with the truck driving between two far corners and the car riding on it.
struct TownWorld {
  // Declared before the world, which is constructed from it, and therefore also destroyed after
  // it.
  engine::ManualClock clock;
  engine::World world{clock};
  // Both pointers refer to components of objects in the world and are not owned here.
  Autopilot* pilot = nullptr;
  VehicleDrive* truck = nullptr;

  TownWorld() {
    engine::Log::SetConsoleEnabled(false);
    world.AddSystem<engine::PhysicsWorld>();
    // The active mesh and the controls are process-wide state, so they are set up for each world
    // and put back in the destructor.
    engine::Navigation::SetActive(RoadMesh());
    VehicleControls::Reset();
    // Ground: 100 x 100 cells, 20 000 triangles.
    auto ground = std::make_shared<engine::CollisionMesh>();
    const int cells = 100;
    // The ground runs from -40 to 340 in steps of 3.8 m, leaving a 40 m margin round the town.
    const float extent = kTown + 80, step = extent / cells, start = -40;
    for (int z = 0; z <= cells; ++z)
      for (int x = 0; x <= cells; ++x)
        ground->vertices.push_back({start + x * step, 0, start + z * step});
    // Vertices lie row by row, 101 to a row, so at(2, 1) is 103.
    auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
      for (int x = 0; x < cells; ++x)
        ground->indices.insert(
            ground->indices.end(),
            {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    engine::CreateObject("Ground")->AddComponent<engine::MeshCollider>()->setMesh(ground);
    // 300 buildings inside the 25 blocks, 40 trigger volumes on the roads.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> u(0, 1);
    for (int n = 0; n < 300; ++n) {
      const int block = n % 25;
      // Twelve buildings go to each block. Block 7 is column 2, row 1, so bx = 130 and bz = 70.
      // Centres then fall between 136 and 164 in x with a half width of at most 6, which keeps
      // walls 5 m off the road edges at 125 and 175.
      const float bx = (block % 5) * kBlock + kRoad, bz = (block / 5) * kBlock + kRoad;
      auto* o = engine::CreateObject("Building");
      const Vec3 size(6 + 6 * u(random), 6 + 14 * u(random), 6 + 6 * u(random));
      o->transform().setPosition({bx + 6 + 28 * u(random), size.y / 2, bz + 6 + 28 * u(random)});
      o->AddComponent<engine::BoxCollider>()->setSize(size);
    }
    for (int n = 0; n < 40; ++n) {
      auto* o = engine::CreateObject("Marker");
      // x picks one of the six road lines and z goes from 15 to 255 in rows 40 m apart. At a
      // height of 3 centred on 1.5, the volumes rest on the ground.
      o->transform().setPosition({(n % 6) * kBlock, 1.5f, 15.0f + (n / 6) * 40});
      auto* box = o->AddComponent<engine::BoxCollider>();
      box->setSize({4, 3, 4});
      box->setIsTrigger(true);
    }
    auto* t = engine::CreateObject("Truck");
    t->transform().setPosition({0, 0, 10});
    truck = BuildVehicle(t, TruckTuning(3));
    truck->StartEngine();
    truck->SetCanControl(true);
    auto* c = engine::CreateObject("Car");
    c->transform().setPosition({0, 1.2f, 9});
    BuildVehicle(c, CarTuning(1));
    // The car is cargo: kinematic and with its box switched off, it is not pushed by forces and
    // that box does not collide with the truck carrying it.
    c->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
    c->GetComponentInChildren<engine::BoxCollider>()->setEnabled(false);
    c->SetParent(t, true);
    pilot = engine::CreateObject("Autopilot")->AddComponent<Autopilot>();
    pilot->SetGoal({{4 * kBlock, 0, 4 * kBlock}, {1, 0, 0}, {2, 2.5f, 3}});
    // 150 frames of 0.02 s are 3 s of simulated driving, so measurements do not start from a
    // standstill.
    Frames(150);  // under way
  }
  ~TownWorld() {
    VehicleControls::Reset();
    engine::Navigation::SetActive(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves first, so that the frame sees 0.02 s of elapsed time.
      clock.Advance(0.02);
      world.Frame();
      if (pilot->arrived()) {  // turn back to the other corner
        // The truck's z tells which corner it reached: 240 is above 150, so it heads for (0, 0,
        // 10), and from there back to (240, 0, 240). It thus keeps driving however many frames are
        // run.
        const Vec3 p = truck->transform().position();
        pilot->SetGoal({p.z > kTown / 2 ? Vec3(0, 0, 10) : Vec3(4 * kBlock, 0, 4 * kBlock),
                        {1, 0, 0},
                        {2, 2.5f, 3}});
      }
    }
  }
};

void BM_TownFixedStep(benchmark::State& state) {
  TownWorld town;
  for (auto _ : state) town.Frames(1);  // one frame of 0.02 s: exactly one fixed step
  // The factor 3.6 turns m/s into km/h.
  state.counters["truck_kmh"] = town.truck->speed() * 3.6;
  // Close to 1 while the truck stands upright, so a run in which it tipped over shows in the
  // results.
  state.counters["truck_up"] = town.truck->transform().up().y;
}
BENCHMARK(BM_TownFixedStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_AutopilotStep(benchmark::State& state) {
  TownWorld town;
  // Steps the autopilot directly without running world frames, so physics stays out of the figure.
  for (auto _ : state) town.pilot->StepOnce(0.02f);
}
BENCHMARK(BM_AutopilotStep)->Unit(benchmark::kMicrosecond);

void BM_AutopilotReplan(benchmark::State& state) {
  TownWorld town;
  for (auto _ : state) {
    // Each iteration includes an ordinary step too; compare with BM_AutopilotStep to see what
    // re-planning adds.
    town.pilot->Replan();
    town.pilot->StepOnce(0.02f);
  }
  state.counters["corners"] = static_cast<double>(town.pilot->path().size());
}
BENCHMARK(BM_AutopilotReplan)->Unit(benchmark::kMicrosecond);

}  // namespace
