// The gameplay scenes: reading the game data, loading "GamePlay" with "GameControl", one
// headless gameplay frame with both vehicles and the autopilot, and all twenty levels played
// by the autopilot (wall time and game time of each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BareBullet.h"
#include "content/CoreContent.h"
#include "content/GameData.h"
#include "content/GameplayScenes.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/Autopilot.h"

namespace {

using engine::EngineHost;

constexpr double kFrameStep = 0.02;  // one fixed physics step per frame

// A headless engine over a fresh data folder with the game's content and a driving autopilot.
class GameplayBench {
 public:
  GameplayBench() {
    engine::Log::SetConsoleEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "hp-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    folder_ = folder;
    engine::HostOptions options;
    options.dataDir = folder_.string();
    options.seed = 5;
    options.frameStep = kFrameStep;
    options.openLogFile = false;
    host_ = std::make_unique<EngineHost>(options);
    RegisterCoreContent();
    RegisterGameplayContent();
  }
  ~GameplayBench() {
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  EngineHost& host() { return *host_; }

  // "GamePlay" for `level`, then the frame that adds "GameControl" on top.
  void Load(int level) {
    engine::Prefs::SetInt("Level", level);
    engine::Prefs::SetInt("UnlockedLevel", level);
    host_->world().LoadNow(std::string(kGamePlayScene), engine::LoadMode::Single);
    host_->Step();
  }
  void StartAutopilot() {
    engine::SceneObject* o = engine::CreateObject("BenchAutopilot");
    engine::KeepAcrossScenes(o);
    auto* pilot = o->AddComponent<vehicle::Autopilot>();
    pilot->SetGoalProvider([] { return vehicle::Autopilot::DefaultGoal(); });
  }
  static bool Complete() {
    engine::SceneObject* panel = engine::FindObject("levelCompleteDialog", true);
    return panel && panel->activeInHierarchy();
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<EngineHost> host_;
};

// Reading the world and level files, the walkable mesh from its bake, and making the meshes:
// what the first load of a process pays once.
void BM_LoadGameData(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    content::GameDataLoad load = content::LoadGameData(content::ShippedDataDir());
    if (!load.data) state.SkipWithError(load.error.c_str());
    benchmark::DoNotOptimize(load);
  }
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond);

// Loading a level: "GamePlay" (world, colliders, walkable mesh, vehicles, markers, coins,
// route markers) and "GameControl" (the interface) in the next frame.
void BM_LoadGamePlay(benchmark::State& state) {
  GameplayBench bench;
  const int level = static_cast<int>(state.range(0));
  bench.Load(level);  // the process's first load reads the data
  for (auto _ : state) bench.Load(level);
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_LoadGamePlay)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// One gameplay frame (one fixed step) of a full transport level: the truck driven by the
// autopilot through town, the car waiting, markers, coins and interface live. Its floor is
// Bullet's own step of the same world (a plain copy of it, made afresh from the engine's state
// before each round and settled for 50 steps, with the same raycast vehicles): rounds of 100 engine
// frames and 100 floor steps alternate, so that both meet the same load on a shared machine, and
// the ratio of the medians is the figure to watch.
// With argument 1 the route guidance and the parking aids are switched off (route line, its
// watcher, distance readout, sensors, camera views), so the pair of runs shows their share.
void SwitchOffGuidance() {
  for (const char* name : {"PathDrawer", "IsVehicleOnNavMesh", "ParkingAids"})
    if (engine::SceneObject* o = engine::FindObject(name)) o->SetActive(false);
}

void BM_GameplayFrame(benchmark::State& state) {
  constexpr int kRound = 100;
  const bool guidanceOff = state.range(0) == 1;
  GameplayBench bench;
  bench.Load(20);
  bench.StartAutopilot();
  bench.host().Steps(150);  // under way
  if (guidanceOff) SwitchOffGuidance();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  std::vector<double> frameUs, floorUs;
  for (auto _ : state) {
    const double frame = bench::MicrosecondsPer(kRound, [&] { bench.host().Step(); });
    double floor = 0;
    {
      bench::BareBulletWorld bare(*physics);
      for (int i = 0; i < 50; ++i) bare.Step(static_cast<float>(kFrameStep));  // settles
      floor = bench::MicrosecondsPer(kRound, [&] { bare.Step(static_cast<float>(kFrameStep)); });
    }
    frameUs.push_back(frame);
    floorUs.push_back(floor);
    state.SetIterationTime(frame * 1e-6);
    if (GameplayBench::Complete()) {
      bench.Load(20);
      bench.host().Steps(150);
      if (guidanceOff) SwitchOffGuidance();
      physics = engine::PhysicsWorld::Find();
    }
  }
  const double frame = bench::Median(frameUs), floor = bench::Median(floorUs);
  state.counters["frame_us"] = frame;
  state.counters["bullet_step_us"] = floor;
  state.counters["ratio"] = floor > 0 ? frame / floor : 0;
  std::printf("gameplay frame %.2f us, Bullet's step of the same world %.2f us: %.2fx\n", frame,
              floor, floor > 0 ? frame / floor : 0);
}
BENCHMARK(BM_GameplayFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Every level from its load to its level-complete panel, played by the autopilot.
void BM_PlayAllLevels(benchmark::State& state) {
  GameplayBench bench;
  bench.StartAutopilot();
  for (auto _ : state) {
    double wallTotal = 0, gameTotal = 0;
    std::printf("%-6s %10s %10s\n", "level", "wall (s)", "game (s)");
    for (int level = 1; level <= 20; ++level) {
      const auto start = std::chrono::steady_clock::now();
      bench.Load(level);
      const double gameStart = engine::Time::time();
      int frames = 0;
      while (!GameplayBench::Complete() && frames < 30000) {
        bench.host().Step();
        ++frames;
      }
      const double wall =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const double game = engine::Time::time() - gameStart;
      if (!GameplayBench::Complete())
        state.SkipWithError(("level " + std::to_string(level) + " not completed").c_str());
      std::printf("%-6d %10.3f %10.1f\n", level, wall, game);
      const std::string name = std::to_string(level);
      state.counters[name + "_wall_s"] = wall;
      state.counters[name + "_game_s"] = game;
      wallTotal += wall;
      gameTotal += game;
    }
    std::printf("%-6s %10.3f %10.1f\n", "total", wallTotal, gameTotal);
    state.counters["total_wall_s"] = wallTotal;
    state.counters["total_game_s"] = gameTotal;
  }
}
BENCHMARK(BM_PlayAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
