// One fixed physics step of a level-sized scene: a 20k-triangle ground mesh, static boxes
// standing on it, 40 trigger volumes lying on the ground and 4 bodies driving round in circles
// that pass through some of the volumes. The bodies either ride clear of the ground, as the
// chassis of raycast-wheeled vehicles do, or slide on it as boxes (the dearer case: Bullet
// then tests them against the ground's triangles each step).
//   BM_PhysicsStep: 300 boxes, with and without the volumes, riding or sliding.
//   BM_StaticColliderScaling: 0 to 3000 boxes against the floor of a plain Bullet copy of the
//   same world stepped alongside (same bodies driven the same way), printed as a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "BareBullet.h"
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
  Scene(bool withTriggers, bool onGround, int boxes = 300) {
    engine::Log::SetConsoleEnabled(false);
    world_.emplace(clock_);
    physics_ = &world_->AddSystem<engine::PhysicsWorld>();
    engine::CreateObject("Ground")->AddComponent<engine::MeshCollider>()->setMesh(Ground());
    engine::SceneObject* town = engine::CreateObject("Town");
    // 300 houses fill the town 20 m apart; more stand closer together over the same ground.
    const int columns = std::max(20, static_cast<int>(std::ceil(std::sqrt(boxes * 20.0 / 15))));
    const float spacing = 400.0f / columns;
    for (int i = 0; i < boxes; ++i) {
      auto* house = engine::CreateObject("House", town);
      house->transform().setPosition(
          {-200 + (i % columns) * spacing, 2.5f, -200 + (i / columns) * spacing * 1.3f});
      house->AddComponent<engine::BoxCollider>()->setSize(
          Vec3(std::min(8.0f, 0.4f * spacing), 6, std::min(8.0f, 0.4f * spacing)));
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
  Vec3 Steer(size_t car, const Vec3& position, float verticalSpeed) const {
    Vec3 off = position - centres_[car];
    float angle = std::atan2(off.z, off.x);
    float pull = 0.5f * (kRadius - std::hypot(off.x, off.z));  // back onto the circle
    return {-8 * std::sin(angle) + pull * std::cos(angle), verticalSpeed,
            8 * std::cos(angle) + pull * std::sin(angle)};
  }
  void Step() {
    for (size_t i = 0; i < cars_.size(); ++i)
      cars_[i]->setVelocity(Steer(i, cars_[i]->position(), cars_[i]->velocity().y));
    physics_->OnFixedStep(0.02f);
  }
  // The same drive for the plain copy's bodies.
  void Step(bench::BareBulletWorld& bare) {
    for (size_t i = 0; i < cars_.size(); ++i) {
      btRigidBody* body = bare.CopyOf(engine::PhysicsWorld::BodyOf(*cars_[i]));
      const btVector3& p = body->getWorldTransform().getOrigin();
      Vec3 v = Steer(i, {p.x(), p.y(), p.z()}, body->getLinearVelocity().y());
      body->setLinearVelocity({v.x, v.y, v.z});
      body->activate(true);
    }
    bare.Step(0.02f);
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

// Rounds of 200 engine steps and 200 steps of a plain Bullet copy alternate (the copy is made
// afresh from the engine's state each round and settled for 100 steps first, as the engine's
// world was), so both meet the same load on a shared machine.
void BM_StaticColliderScaling(benchmark::State& state) {
  constexpr int kRound = 200;
  const int boxes = static_cast<int>(state.range(0));
  Scene scene(true, false, boxes);
  std::vector<double> engineUs, bulletUs;
  for (auto _ : state) {
    const double engine = bench::MicrosecondsPer(kRound, [&] { scene.Step(); });
    double bullet = 0;
    {
      bench::BareBulletWorld bare(scene.physics());
      for (int i = 0; i < 100; ++i) scene.Step(bare);  // settles into Bullet's fixed tree
      bullet = bench::MicrosecondsPer(kRound, [&] { scene.Step(bare); });
    }
    engineUs.push_back(engine);
    bulletUs.push_back(bullet);
    state.SetIterationTime(engine * 1e-6);
  }
  const double engine = bench::Median(engineUs), bullet = bench::Median(bulletUs);
  state.counters["engine_us"] = engine;
  state.counters["bullet_us"] = bullet;
  state.counters["ratio"] = bullet > 0 ? engine / bullet : 0;
  std::printf("%4d static boxes: engine step %.2f us, bare Bullet %.2f us: %.2fx\n", boxes, engine,
              bullet, bullet > 0 ? engine / bullet : 0);
}
BENCHMARK(BM_StaticColliderScaling)
    ->ArgName("boxes")
    ->Arg(0)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
