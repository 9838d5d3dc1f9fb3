#pragma once
// The backend's own threads: one per pending answer, as an SDK's callback threads. Finished
// ones are joined when the next one starts, so a long session keeps none of them; WaitIdle
// joins them all, also the ones started while it waits.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace services::detail {

class Workers {
 public:
  ~Workers();
  void Run(std::function<void()> work);
  void WaitIdle();
  // Sleeps up to `delay`; returns early when Interrupt() is called.
  void SleepFor(std::chrono::milliseconds delay);
  // Ends every sleep at once (the answers are then given without delay) until Resume().
  void Interrupt();
  void Resume();
  // Threads started and not yet joined (finished or not).
  std::size_t Held();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool interrupted_ = false;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::list<Worker> threads_;
};

Workers& BackendWorkers();

}  // namespace services::detail
