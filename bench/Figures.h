#pragma once
// Small helpers of the benchmarks that compare against a floor measured in the same run.
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Median of a list of figures (by value: it sorts its copy).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Microseconds per call of `step`, over `count` calls.
template <class Step>
double MicrosecondsPer(int count, Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) step();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / count;
}

}  // namespace bench
