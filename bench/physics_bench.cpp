// One fixed physics step of a level-sized scene: a 20k-triangle ground mesh, 300 static boxes
// standing on it, 40 trigger volumes lying on the ground and 4 bodies driving round in circles
// that pass through some of the volumes. The bodies either ride clear of the ground, as the
// chassis of raycast-wheeled vehicles do, or slide on it as boxes (the dearer case: Bullet
// then tests them against the ground's triangles each step).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

namespace {

using engine::Vec3;

// A gently rolling square of 100 x 100 quads (20 000 triangles), 500 m across.
std::shared_ptr<engine::CollisionMesh> Ground() {
  constexpr int kCells = 100;
  constexpr float kExtent = 500, kStep = kExtent / kCells;
  auto mesh = std::make_shared<engine::CollisionMesh>();
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      float px = -kExtent / 2 + x * kStep, pz = -kExtent / 2 + z * kStep;
      mesh->vertices.push_back({px, 0.3f * std::sin(px * 0.05f) * std::cos(pz * 0.05f), pz});
    }
  auto at = [](int x, int z) { return static_cast<uint32_t>(z * (kCells + 1) + x); };
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x)
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                                 at(x, z + 1), at(x + 1, z + 1)});
  return mesh;
}

class Scene {
 public:
  Scene(bool withTriggers, bool onGround) {
    engine::Log::SetConsoleEnabled(false);
    world_.emplace(clock_);
    physics_ = &world_->AddSystem<engine::PhysicsWorld>();
    engine::CreateObject("Ground")->AddComponent<engine::MeshCollider>()->setMesh(Ground());
    engine::SceneObject* town = engine::CreateObject("Town");
    for (int i = 0; i < 300; ++i) {
      auto* house = engine::CreateObject("House", town);
      house->transform().setPosition({-200 + (i % 20) * 20.0f, 2.5f, -200 + (i / 20) * 26.0f});
      house->AddComponent<engine::BoxCollider>()->setSize({8, 6, 8});
    }
    if (withTriggers) {
      for (int i = 0; i < 40; ++i) {
        auto* marker = engine::CreateObject("Marker");
        marker->transform().setPosition({-190 + (i % 8) * 50.0f, 0.5f, -190 + (i / 8) * 100.0f});
        auto* box = marker->AddComponent<engine::BoxCollider>();
        box->setSize({6, 3, 6});
        box->setIsTrigger(true);
      }
    }
    for (int i = 0; i < 4; ++i) {
      auto* car = engine::CreateObject("Car");
      centres_.push_back({-165 + i * 100.0f, 0, kLaneZ});
      car->transform().setPosition(centres_.back() + Vec3(-kRadius, 1.2f, 0));
      car->AddComponent<engine::BoxCollider>()->setSize({2, 1.5f, 4.5f});
      auto* body = car->AddComponent<engine::Rigidbody>();
      body->setMass(1500);
      if (!onGround) {
        body->setUseGravity(false);
        car->transform().setPosition(car->transform().position() + Vec3(0, 0.6f, 0));
      }
      cars_.push_back(body);
    }
    for (int i = 0; i < 100; ++i) Step();  // settle; static boxes reach Bullet's fixed tree
  }
  ~Scene() { world_.reset(); }

  // The cars drive round their circles beyond the last row of houses at 8 m/s, each passing
  // through a marker once a lap.
  void Step() {
    for (size_t i = 0; i < cars_.size(); ++i) {
      Vec3 off = cars_[i]->position() - centres_[i];
      float angle = std::atan2(off.z, off.x);
      float pull = 0.5f * (kRadius - std::hypot(off.x, off.z));  // back onto the circle
      Vec3 v{-8 * std::sin(angle) + pull * std::cos(angle), cars_[i]->velocity().y,
             8 * std::cos(angle) + pull * std::sin(angle)};
      cars_[i]->setVelocity(v);
    }
    physics_->OnFixedStep(0.02f);
  }
  engine::PhysicsWorld& physics() { return *physics_; }

 private:
  static constexpr float kLaneZ = 210, kRadius = 25;
  engine::ManualClock clock_;
  std::optional<engine::World> world_;
  engine::PhysicsWorld* physics_ = nullptr;
  std::vector<engine::Rigidbody*> cars_;
  std::vector<Vec3> centres_;
};

void BM_PhysicsStep(benchmark::State& state) {
  Scene scene(state.range(0) != 0, state.range(1) != 0);
  for (auto _ : state) scene.Step();
  auto counters = scene.physics().counters();
  state.counters["pairTests/step"] =
      benchmark::Counter(static_cast<double>(counters.triggerPairTests) / counters.steps);
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"triggers", "sliding"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
