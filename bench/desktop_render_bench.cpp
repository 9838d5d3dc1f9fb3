// Rendered frames at 1280x720 in SDL's offscreen mode (llvmpipe where there is no GPU, with the
// rasterizer threads the desktop host picks unless LP_NUM_THREADS says otherwise; pin the process
// to two cores with `taskset -c 0,1` for the two-core figure): median and 99th-percentile frame
// time, draw calls and triangles per frame, and heap allocations per frame in steady state.
//   BM_LevelThreeFrame: the game's level 3 with the autopilot driving.
//   BM_ShowcaseFrame: the render showcase scene.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "content/CoreContent.h"
#include "content/GameplayScenes.h"
#include "content/RenderShowcase.h"
#include "desktop/DesktopHost.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/UiQueries.h"
#include "platform/vehicle/Autopilot.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc behind both, so they
// match; GCC cannot tell once they are inlined).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace engine;

// CPU time of the whole process (all rasterizer threads), seconds: the work a frame takes,
// whatever else the machine is doing.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Percentiles {
  double median = 0, p99 = 0;
};

Percentiles Of(std::vector<double> ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  return {at(0.5), at(0.99)};
}

std::unique_ptr<desktop::DesktopHost> OpenOffscreen(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  desktop::DesktopOptions options;
  options.offscreen = true;
  options.sound = false;
  auto host = std::make_unique<desktop::DesktopHost>(options);
  if (!host->Open()) {
    state.SkipWithError("no offscreen GL context");
    return nullptr;
  }
  return host;
}

// Runs one rendered frame per iteration: `step` moves the world on by one frame (events
// first), then the host draws it.
void Measure(benchmark::State& state, desktop::DesktopHost& host, World& world,
             const std::function<void()>& step) {
  auto frame = [&] {
    host.PumpEvents();
    step();
    host.RenderFrame(world);
  };
  for (int i = 0; i < 120; ++i) frame();  // caches, buffers and lists warm up
  {
    long long before = allocations.load();
    auto elements = CollectUiElements(Vec2(host.width(), host.height()));
    state.counters["ui_collect_allocs"] = static_cast<double>(allocations.load() - before);
  }
  std::vector<double> frameMs, renderMs;
  frameMs.reserve(4096);
  renderMs.reserve(4096);
  long long renderAllocations = 0;
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    host.PumpEvents();
    step();
    auto t1 = std::chrono::steady_clock::now();
    long long beforeRender = allocations.load();
    host.RenderFrame(world);
    auto t2 = std::chrono::steady_clock::now();
    renderAllocations += allocations.load() - beforeRender;
    frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    renderMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const double frames = static_cast<double>(frameMs.size());
  state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart) * 1000 / frames;
  const Percentiles f = Of(frameMs), r = Of(renderMs);
  const desktop::FrameStats& stats = host.lastFrameStats();
  state.counters["frame_median_ms"] = f.median;
  state.counters["frame_p99_ms"] = f.p99;
  state.counters["render_median_ms"] = r.median;
  state.counters["render_p99_ms"] = r.p99;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["ui_draw_calls"] = stats.uiDrawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["shadow_casters"] = stats.shadowCasters;
  // What the interface model's element list costs is counted apart (ui_collect_allocs).
  state.counters["render_allocs_per_frame"] = renderAllocations / frames;
}

void BM_LevelThreeFrame(benchmark::State& state) {
  auto desk = OpenOffscreen(state);
  if (!desk) return;
  std::string folder = (std::filesystem::temp_directory_path() / "hp-render-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    HostOptions options;
    options.dataDir = folder;
    options.seed = 3;
    options.openLogFile = false;
    EngineHost host(options);  // the manual clock at 60 frames a second
    Presentation::SetDrawn(true);
    RegisterCoreContent();
    RegisterGameplayContent();
    Prefs::SetInt("Level", 3);
    Prefs::SetInt("UnlockedLevel", 3);
    host.world().LoadNow(std::string(kGamePlayScene), LoadMode::Single);
    host.Step();
    SceneObject* o = CreateObject("BenchAutopilot");
    KeepAcrossScenes(o);
    o->AddComponent<vehicle::Autopilot>()->SetGoalProvider(
        [] { return vehicle::Autopilot::DefaultGoal(); });
    Measure(state, *desk, host.world(), [&] { host.Step(); });
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LevelThreeFrame)->Iterations(900)->Unit(benchmark::kMillisecond);

void BM_ShowcaseFrame(benchmark::State& state) {
  auto desk = OpenOffscreen(state);
  if (!desk) return;
  ManualClock clock;
  std::optional<World> world(std::in_place, clock);
  Presentation::SetDrawn(true);
  RegisterRenderShowcase();
  world->LoadNow(std::string(kRenderShowcaseScene), LoadMode::Single);
  Measure(state, *desk, *world, [&] {
    clock.Advance(1.0 / 60.0);
    world->Frame();
    InputState::Current().BeginFrame();
  });
  world.reset();
}
BENCHMARK(BM_ShowcaseFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
