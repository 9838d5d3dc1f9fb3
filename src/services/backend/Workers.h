#pragma once
// The backend's own threads: one per pending answer, as an SDK's callback threads. WaitIdle
// joins them all, also the ones started while it waits.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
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

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool interrupted_ = false;
  std::list<std::thread> threads_;
};

Workers& BackendWorkers();

}  // namespace services::detail
