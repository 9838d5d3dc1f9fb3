// Rendered frames at 1280x720 in SDL's offscreen mode (llvmpipe where there is no GPU; two
// rasterizer threads unless LP_NUM_THREADS says otherwise): median and 99th-percentile frame
// time, draw calls and triangles per frame, and heap allocations per frame in steady state.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "content/RenderShowcase.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopHost.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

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

// One rendered frame of `scene` per iteration: events, the world's frame, drawing.
void RenderedFrames(benchmark::State& state, const std::string& scene) {
  setenv("LP_NUM_THREADS", "2", 0);
  Log::SetConsoleEnabled(false);
  desktop::DesktopOptions options;
  options.offscreen = true;
  options.sound = false;
  if (getenv("HP_W")) options.width = atoi(getenv("HP_W"));
  if (getenv("HP_H")) options.height = atoi(getenv("HP_H"));
  desktop::DesktopHost host(options);
  if (!host.Open()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  ManualClock clock;
  std::optional<World> world(std::in_place, clock);
  RegisterRenderShowcase();
  if (!world->LoadNow(scene, LoadMode::Single)) {
    state.SkipWithError("scene not registered");
    return;
  }
  auto frame = [&](long long* renderAllocations) {
    clock.Advance(1.0 / 60.0);
    host.PumpEvents();
    world->Frame();
    InputState::Current().BeginFrame();
    long long before = allocations.load();
    host.RenderFrame(*world);
    if (renderAllocations) *renderAllocations += allocations.load() - before;
  };
  for (int i = 0; i < 120; ++i) frame(nullptr);  // caches, buffers and lists warm up

  std::vector<double> frameMs, renderMs;
  long long renderAllocations = 0, frameAllocations = 0;
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    long long before = allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    clock.Advance(1.0 / 60.0);
    host.PumpEvents();
    world->Frame();
    InputState::Current().BeginFrame();
    auto t1 = std::chrono::steady_clock::now();
    long long beforeRender = allocations.load();
    host.RenderFrame(*world);
    auto t2 = std::chrono::steady_clock::now();
    renderAllocations += allocations.load() - beforeRender;
    frameAllocations += allocations.load() - before;
    frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    renderMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const double frames = static_cast<double>(frameMs.size());
  state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart) * 1000 / frames;
  Percentiles f = Of(frameMs), r = Of(renderMs);
  const desktop::FrameStats& stats = host.lastFrameStats();
  state.counters["frame_median_ms"] = f.median;
  state.counters["frame_p99_ms"] = f.p99;
  state.counters["render_median_ms"] = r.median;
  state.counters["render_p99_ms"] = r.p99;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["ui_draw_calls"] = stats.uiDrawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["render_allocs_per_frame"] = renderAllocations / frames;
  state.counters["frame_allocs_per_frame"] = frameAllocations / frames;
  world.reset();
}

void BM_ShowcaseFrame(benchmark::State& state) {
  RenderedFrames(state, std::string(kRenderShowcaseScene));
}
BENCHMARK(BM_ShowcaseFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
