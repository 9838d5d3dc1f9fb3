#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Persistent threads that join the caller on one index range at a time.
class WorkerPool {
 public:
  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Size() const { return static_cast<int>(threads_.size()); }
  // True on a thread that is running a body of some range right now.
  static bool InBody();
  // Runs body over [0, count) in batches of `batch` with the workers; one range at a time.
  // The caller runs the first batch itself: when at that pace the whole range would be done
  // before woken workers could join in, it runs the rest too and wakes nobody. Returns the
  // seconds the first batch took.
  double Run(int count, int batch, const std::function<void(int)>& body);
  // Runs body over [begin, end) on the calling thread, counted as running a body (InBody), as
  // the caller of Run is while it works through a range alone. A body's exception ends the
  // range and reaches the caller.
  static void RunInline(int begin, int end, const std::function<void(int)>& body);
  // The longest range the caller runs alone, seconds (about what waking the workers costs).
  static constexpr double kInlineSeconds = 20e-6;

 private:
  struct Range {
    const std::function<void(int)>* body = nullptr;
    int count = 0;
    int batch = 1;
    std::atomic<std::int64_t> next{0};  // 64-bit: claims run past count without overflow
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;
  };

  // Claims and runs one batch; false when none is left or a body has failed.
  static bool WorkBatch(Range& range);
  static void Work(Range& range);
  void WorkerLoop();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Range* range_ = nullptr;        // the range being worked on, guarded by mutex_
  std::uint64_t generation_ = 0;  // bumped per range so a worker joins each one once
  int busy_ = 0;                  // workers that hold range_
  bool stopping_ = false;
};

}  // namespace engine
