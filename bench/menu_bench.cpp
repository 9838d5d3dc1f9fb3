// The menu scene: loading "MainMenu" (the truck showcase, every view and panel built in code),
// and one headless menu frame with the daily rewards panel open (it refreshes its labels and
// countdowns every frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/CoreContent.h"
#include "content/menu/MainMenuScene.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace {

class MenuBench {
 public:
  MenuBench() {
    engine::Log::SetConsoleEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "hp-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    folder_ = folder;
    engine::HostOptions options;
    options.dataDir = folder_.string();
    options.seed = 5;
    options.openLogFile = false;
    host_ = std::make_unique<engine::EngineHost>(options);
    RegisterCoreContent();
    RegisterMainMenuScene();
  }
  ~MenuBench() {
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  engine::EngineHost& host() { return *host_; }
  void Load() { host_->world().LoadNow(std::string(kMainMenuScene), engine::LoadMode::Single); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::EngineHost> host_;
};

void BM_LoadMainMenu(benchmark::State& state) {
  MenuBench bench;
  bench.Load();  // the first load in a process also makes the shared pictures
  for (auto _ : state) {
    bench.Load();
    bench.host().Step();
  }
}
BENCHMARK(BM_LoadMainMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrameWithDailyRewards(benchmark::State& state) {
  MenuBench bench;
  bench.Load();
  bench.host().Step();
  engine::FindObject("dailyRewardPanel", true)->SetActive(true);
  for (auto _ : state) bench.host().Step();
}
BENCHMARK(BM_MenuFrameWithDailyRewards)->Unit(benchmark::kMicrosecond);

}  // namespace
