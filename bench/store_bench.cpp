// Committed writes and reads of the store on a file in the temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SqliteStore.h"

namespace {

class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hp-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    engine::Log::SetConsoleEnabled(false);
    store_.Open((folder_ / "prefs.sqlite").string());
    for (int i = 0; i < 64; ++i) store_.SetInt("key" + std::to_string(i), i);
  }
  ~BenchStore() {
    store_.Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  engine::SqliteStore& Store() { return store_; }

 private:
  std::filesystem::path folder_;
  engine::SqliteStore store_;
};

void BM_SetIntCommitted(benchmark::State& state) {
  BenchStore bench;
  std::int32_t value = 0;
  for (auto _ : state) {
    if (!bench.Store().SetInt("Coins", ++value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SetIntCommitted)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
  BenchStore bench;
  std::int64_t sum = 0;
  for (auto _ : state) {
    sum += bench.Store().GetInt("key17", -1);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetInt)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SaveAfter100Writes(benchmark::State& state) {
  BenchStore bench;
  std::int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) bench.Store().SetInt("key" + std::to_string(i % 64), ++value);
    state.ResumeTiming();
    if (!bench.Store().Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveAfter100Writes)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
