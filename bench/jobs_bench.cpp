// The job pool on the ranges a frame hands it: a short range of cheap bodies (the route line's
// step over its corners, run by the caller alone), and a range dear enough to share with the
// workers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "platform/engine/Jobs.h"

namespace {

void BM_ShortCheapRange(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(count), 1.0f);
  for (auto _ : state) {
    engine::Jobs::ParallelFor(
        count, [&](int i) { benchmark::DoNotOptimize(values[static_cast<size_t>(i)]); }, 1);
  }
}
BENCHMARK(BM_ShortCheapRange)->Arg(2)->Arg(12)->Arg(40);

void BM_SharedRange(benchmark::State& state) {
  constexpr int kCount = 4096;
  std::vector<float> values(kCount, 1.0f);
  for (auto _ : state) {
    engine::Jobs::ParallelFor(kCount, [&](int i) {
      float v = values[static_cast<size_t>(i)];
      for (int k = 0; k < 200; ++k) v = v * 1.0001f + 0.5f;
      values[static_cast<size_t>(i)] = v;
    });
  }
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_SharedRange)->Unit(benchmark::kMicrosecond);

}  // namespace
