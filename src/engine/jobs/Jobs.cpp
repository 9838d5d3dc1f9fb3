#include "platform/engine/Jobs.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "engine/jobs/RangePaces.h"
#include "engine/jobs/WorkerPool.h"

namespace engine {
namespace {

constexpr int kMaxWorkers = 4;
// Batches per thread for long ranges: enough to even out uneven bodies, few enough to keep
// the claiming cheap.
constexpr int kBatchesPerThread = 4;

struct PoolSlot {
  std::mutex dispatch;  // one range at a time; held while a range runs
  std::unique_ptr<WorkerPool> pool;
  std::atomic<int> workers{-1};  // -1: not decided yet
};

PoolSlot& Slot() {
  static PoolSlot slot;
  return slot;
}

int DefaultWorkers() {
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(hardware - 1, 0, kMaxWorkers);
}

void RunInline(int count, const std::function<void(int)>& body) {
  for (int i = 0; i < count; ++i) body(i);
}

int Batch(int count, int threads, int minBatch) {
  const std::int64_t pieces = threads * kBatchesPerThread;
  return std::max(minBatch, static_cast<int>((count + pieces - 1) / pieces));
}

// Per caller thread, so that looking up and noting paces takes no lock.
RangePaces& Paces() {
  thread_local RangePaces paces;
  return paces;
}

}  // namespace

void Jobs::ParallelFor(int count, const std::function<void(int)>& body, int minBatch) {
  if (count <= 0) return;
  minBatch = std::max(minBatch, 1);
  if (count <= minBatch || WorkerPool::InBody()) return RunInline(count, body);

  // What the pool would do alone, decided before touching it: with no workers, or a first
  // batch that is the whole range, or a known pace that ends the range sooner than waking
  // the workers pays off, the caller runs it all as the pool's Run would.
  const int workers = WorkerCount();
  if (workers == 0) return RunInline(count, body);
  int batch = Batch(count, workers + 1, minBatch);
  if (count <= batch) return WorkerPool::RunInline(0, count, body);
  const std::type_info& kind = body.target_type();
  const double pace = Paces().Guess(kind);
  if (pace >= 0 &&
      pace * batch * static_cast<double>((count - 1) / batch) < WorkerPool::kInlineSeconds)
    return WorkerPool::RunInline(0, count, body);

  PoolSlot& slot = Slot();
  std::unique_lock lock(slot.dispatch, std::try_to_lock);
  if (!lock.owns_lock()) return RunInline(count, body);  // another thread's range is running
  if (!slot.pool) slot.pool = std::make_unique<WorkerPool>(slot.workers.load());
  const int threads = slot.pool->Size() + 1;
  if (threads == 1) return RunInline(count, body);
  batch = Batch(count, threads, minBatch);
  const double first = slot.pool->Run(count, batch, body);
  Paces().Note(kind, first / batch);
}

int Jobs::WorkerCount() {
  PoolSlot& slot = Slot();
  if (const int workers = slot.workers.load(); workers >= 0) return workers;
  int expected = -1;
  slot.workers.compare_exchange_strong(expected, DefaultWorkers());
  return slot.workers.load();
}

void Jobs::SetWorkerCount(int workers) {
  PoolSlot& slot = Slot();
  std::lock_guard lock(slot.dispatch);
  workers = std::clamp(workers, 0, kMaxWorkers);
  slot.pool.reset();
  slot.pool = std::make_unique<WorkerPool>(workers);
  slot.workers.store(workers);
}

}  // namespace engine
