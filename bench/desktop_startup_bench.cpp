// Start-up and memory of the program as a player starts it, measured from outside: each run is
// a fresh process on a fresh data folder, alternating with the floor program (bare_window: SDL,
// an OpenGL 3.3 context and an audio device, nothing else), so both meet the same load.
//   BM_ColdStartOffscreen: `haulpark --offscreen --frames 1`, wall time until it says "First frame
//     shown", and its ratio against the floor's.
//   BM_ColdStartHeadless: `haulpark --headless --frames 1`, wall time to exit.
//   BM_PeakMemoryOffscreen: peak resident memory of `--offscreen --frames 400` and of the floor
//     drawing 400 frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"

namespace {

constexpr const char* kFirstFrame = "First frame shown";

struct RunResult {
  double seconds = 0;            // to its end
  double firstFrameSeconds = 0;  // to the line saying the first frame is shown (0: none)
  double peakMegabytes = 0;
  bool ok = false;
};

// Runs a program to its end with stdout thrown away, watching its stderr for kFirstFrame.
RunResult RunProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int errors[2];
  if (pipe(errors) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    close(errors[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(errors[1]);
  RunResult r;
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
    if (r.firstFrameSeconds == 0 && text.find(kFirstFrame) != std::string::npos)
      r.firstFrameSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  close(errors[0]);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

std::string FreshFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "hp-start-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  return folder;
}

RunResult RunGame(const std::vector<std::string>& options) {
  const std::string folder = FreshFolder();
  std::vector<std::string> args{HAULPARK_BINARY, "--data-dir", folder};
  args.insert(args.end(), options.begin(), options.end());
  RunResult r = RunProcess(args);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return r;
}

RunResult RunFloor(int frames) {
  return RunProcess({BARE_WINDOW_BINARY, std::to_string(frames)});
}

void Report(benchmark::State& state, const char* what, const char* unit, double game,
            double floor) {
  state.counters["game"] = game;
  state.counters["floor"] = floor;
  state.counters["ratio"] = floor > 0 ? game / floor : 0;
  std::printf("%s: game %.1f %s, bare SDL + GL + audio %.1f %s: %.2fx\n", what, game, unit, floor,
              unit, floor > 0 ? game / floor : 0);
}

void BM_ColdStartOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::vector<double> game, floor;
  for (auto _ : state) {
    const RunResult g = RunGame({"--offscreen", "--frames", "1"});
    const RunResult f = RunFloor(1);
    if (!g.ok || !f.ok || g.firstFrameSeconds == 0 || f.firstFrameSeconds == 0)
      state.SkipWithError("a program failed or never showed a frame");
    game.push_back(g.firstFrameSeconds * 1000);
    floor.push_back(f.firstFrameSeconds * 1000);
    state.SetIterationTime(g.firstFrameSeconds);
  }
  Report(state, "cold start to the first frame, offscreen", "ms", bench::Median(game),
         bench::Median(floor));
}
BENCHMARK(BM_ColdStartOffscreen)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartHeadless(benchmark::State& state) {
  std::vector<double> game;
  for (auto _ : state) {
    const RunResult g = RunGame({"--headless", "--frames", "1"});
    if (!g.ok) state.SkipWithError("the program failed");
    game.push_back(g.seconds * 1000);
    state.SetIterationTime(g.seconds);
  }
  state.counters["game"] = bench::Median(game);
  std::printf("cold start to the first frame, headless: %.1f ms\n", bench::Median(game));
}
BENCHMARK(BM_ColdStartHeadless)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PeakMemoryOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::vector<double> game, floor;
  for (auto _ : state) {
    const RunResult g = RunGame({"--offscreen", "--frames", "400"});
    const RunResult f = RunFloor(400);
    if (!g.ok || !f.ok) state.SkipWithError("a program failed");
    game.push_back(g.peakMegabytes);
    floor.push_back(f.peakMegabytes);
    state.SetIterationTime(g.seconds);
  }
  Report(state, "peak resident memory, offscreen 400 frames", "MB", bench::Median(game),
         bench::Median(floor));
}
BENCHMARK(BM_PeakMemoryOffscreen)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
