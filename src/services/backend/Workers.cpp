#include "services/backend/Workers.h"

namespace services::detail {

Workers::~Workers() {
  Interrupt();
  WaitIdle();
}

void Workers::Run(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  threads_.emplace_back(std::move(work));
}

void Workers::WaitIdle() {
  for (;;) {
    std::list<std::thread> running;
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty()) return;
      running.swap(threads_);
    }
    for (auto& t : running)
      if (t.joinable()) t.join();
  }
}

void Workers::SleepFor(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, delay, [this] { return interrupted_; });
}

void Workers::Interrupt() {
  {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
  }
  wake_.notify_all();
}

void Workers::Resume() {
  std::lock_guard lock(mutex_);
  interrupted_ = false;
}

Workers& BackendWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace services::detail
