#pragma once

#include <functional>

namespace engine {

// Parallel work inside a frame: a small persistent pool of worker threads
// (hardware threads - 1, at most 4; with 0 workers everything runs on the caller).
class Jobs {
 public:
  // Calls body(i) once for every i in [0, count) and returns when all calls are done.
  // The caller's thread takes part. Indices are handed out in contiguous batches of at
  // least `minBatch` (the pool picks bigger ones for long ranges). A call made from inside
  // a body, or while another thread's ParallelFor runs, is run inline on its own thread.
  // If a body throws, the remaining batches are skipped and the first exception is
  // rethrown here after every running batch has finished.
  static void ParallelFor(int count, const std::function<void(int)>& body, int minBatch = 1);

  static int WorkerCount();
  // Replaces the pool by one of `workers` threads (clamped to 0..4), e.g. for tests.
  // Not to be called from inside a body.
  static void SetWorkerCount(int workers);
};

}  // namespace engine
