/*
 * Splits an index range into batches that the caller and the sleeping threads claim from one
 * shared counter. Run times the first batch on the caller and, if the rest looks long enough,
 * publishes the range under mutex_ and wakes the workers. The range lives on Run's stack, so Run
 * waits for busy_ to reach zero before it leaves.
 */
#include "engine/jobs/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
// A depth rather than a flag, so a nested scope that ends does not clear the outer body's mark.
thread_local int tBodyDepth = 0;

// Counts the thread as running a body while it lives.
class BodyScope {
 public:
  BodyScope() { ++tBodyDepth; }
  ~BodyScope() { --tBodyDepth; }
  BodyScope(const BodyScope&) = delete;
  BodyScope& operator=(const BodyScope&) = delete;
};
}  // namespace

bool WorkerPool::InBody() {
  return tBodyDepth > 0;
}

WorkerPool::WorkerPool(int workers) {
  threads_.reserve(static_cast<size_t>(std::max(workers, 0)));
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    // Set under the lock, or a worker between testing its condition and going to sleep would miss
    // the wake-up and join would hang.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::RunInline(int begin, int end, const std::function<void(int)>& body) {
  BodyScope scope;
  for (int i = begin; i < end; ++i) body(i);
}

double WorkerPool::Run(int count, int batch, const std::function<void(int)>& body) {
  Range range;
  range.body = &body;
  range.count = count;
  range.batch = std::max(batch, 1);
  const auto start = std::chrono::steady_clock::now();
  const bool more = WorkBatch(range);
  const double first =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (range.error) std::rethrow_exception(range.error);
  // With count 1000 and batch 50, 19 batches are left; a first batch of 1 microsecond predicts 19,
  // under the limit of 20, so the caller goes on alone.
  const std::int64_t left = (count - 1) / range.batch;  // batches after the first
  if (!more || first * static_cast<double>(left) < kInlineSeconds) {
    // Alone: the rest straight through, without claiming batch by batch.
    RunInline(std::min(range.batch, count), count, body);
    return first;
  }
  {
    std::lock_guard lock(mutex_);
    range_ = &range;
    ++generation_;
  }
  wake_.notify_all();
  Work(range);
  {
    // All batches are claimed once Work returns; wait for the workers still running theirs.
    // range_ is cleared under the lock, so no worker can pick up `range` after this.
    std::unique_lock lock(mutex_);
    range_ = nullptr;
    idle_.wait(lock, [this] { return busy_ == 0; });
  }
  if (range.error) std::rethrow_exception(range.error);
  return first;
}

bool WorkerPool::WorkBatch(Range& range) {
  // With count 10 and batch 4 the claims begin at 0, 4 and 8, the last cut to end at 10; a claim
  // at 12 finds nothing.
  const std::int64_t begin = range.next.fetch_add(range.batch, std::memory_order_relaxed);
  if (begin >= range.count || range.failed.load(std::memory_order_relaxed)) return false;
  const int end = static_cast<int>(std::min<std::int64_t>(begin + range.batch, range.count));
  try {
    BodyScope scope;
    for (int i = static_cast<int>(begin); i < end; ++i) (*range.body)(i);
  } catch (...) {
    std::lock_guard lock(range.errorMutex);
    if (!range.error) range.error = std::current_exception();
    // Stops new claims, while batches already running on other threads still finish.
    range.failed.store(true, std::memory_order_relaxed);
    return false;
  }
  return true;
}

void WorkerPool::Work(Range& range) {
  while (WorkBatch(range)) {
  }
}

void WorkerPool::WorkerLoop() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // The range stays published while others finish, so without the generation test a worker that
    // is done would join it again.
    wake_.wait(lock, [&] { return stopping_ || (range_ && generation_ != seen); });
    if (stopping_) return;
    seen = generation_;
    Range* range = range_;
    ++busy_;
    lock.unlock();
    Work(*range);
    // Taking the lock again also makes the bodies' writes visible to the caller waiting in Run.
    lock.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

}  // namespace engine
