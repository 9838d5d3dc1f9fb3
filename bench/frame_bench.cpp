// Frame cost of a headless scene, and the cost of building and loading a scene.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"

namespace {

using namespace engine;

// A per-frame step of typical weight: reads time, moves its object a little.
class Bobber final : public Component {
 protected:
  void OnUpdate() override {
    phase_ += Time::deltaTime();
    transform().setLocalPosition({0, 0.01f * phase_, 0});
  }

 private:
  float phase_ = 0;
};

HostOptions BenchHost() {
  Log::SetConsoleEnabled(false);
  HostOptions options;
  options.openStore = false;
  options.openLogFile = false;
  options.seed = 1;
  return options;
}

void BuildObjects(int objects) {
  for (int i = 0; i < objects; ++i) {
    SceneObject* o = CreateObject("Object" + std::to_string(i));
    o->transform().setPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
    o->AddComponent<Bobber>();
  }
}

void BuildColliders(int statics, int bodies) {
  SceneObject* ground = CreateObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->setSize({200, 1, 200});
  for (int i = 0; i < statics; ++i) {
    SceneObject* box = CreateObject("Static" + std::to_string(i));
    box->transform().setPosition(
        {static_cast<float>(i % 20) * 5 - 50, 1, static_cast<float>(i / 20) * 5 - 25});
    box->AddComponent<BoxCollider>()->setSize({2, 2, 2});
  }
  for (int i = 0; i < bodies; ++i) {
    SceneObject* body = CreateObject("Body" + std::to_string(i));
    body->transform().setPosition({static_cast<float>(i) * 3 - 80, 2, 40});
    body->AddComponent<BoxCollider>();
    body->AddComponent<Rigidbody>()->setMass(100);
  }
}

// One frame (1/60 s) of 1000 objects with a per-frame component, 200 static colliders and
// 4 rigid bodies resting on the ground.
void BM_HeadlessFrame(benchmark::State& state) {
  EngineHost host(BenchHost());
  Scenes::Register("Bench", [](Scene&) {
    BuildObjects(1000);
    BuildColliders(200, 4);
  });
  host.world().LoadNow("Bench", LoadMode::Single);
  host.Steps(120);  // settled: bodies at rest, first-frame steps done
  for (auto _ : state) host.Step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// The same objects without physics: the engine's own share of a frame.
void BM_HeadlessFrameNoColliders(benchmark::State& state) {
  EngineHost host(BenchHost());
  Scenes::Register("Bench", [](Scene&) { BuildObjects(1000); });
  host.world().LoadNow("Bench", LoadMode::Single);
  host.Steps(10);
  for (auto _ : state) host.Step();
}
BENCHMARK(BM_HeadlessFrameNoColliders)->Unit(benchmark::kMicrosecond);

// Replacing the loaded scene by a newly built one of 1000 objects with a component each.
void BM_BuildAndLoadScene(benchmark::State& state) {
  EngineHost host(BenchHost());
  Scenes::Register("Bench", [](Scene&) { BuildObjects(1000); });
  for (auto _ : state) host.world().LoadNow("Bench", LoadMode::Single);
}
BENCHMARK(BM_BuildAndLoadScene)->Unit(benchmark::kMicrosecond);

}  // namespace
