/*
 * Runs each piece of work on its own thread and lists that thread until it is joined. Run joins
 * finished threads before it returns, WaitIdle joins the rest, and Interrupt cuts sleeps short so
 * that the wait ends sooner.
 */
#include "services/backend/Workers.h"

namespace services::detail {

Workers::~Workers() {
  Interrupt();
  WaitIdle();
}

void Workers::Run(std::function<void()> work) {
  std::list<Worker> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = threads_.begin(); it != threads_.end();) {
      // Taken first, because splice moves the current node into the other list.
      auto next = std::next(it);
      if (it->done->load()) finished.splice(finished.end(), threads_, it);
      it = next;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    threads_.push_back({std::thread([work = std::move(work), done] {
                          work();
                          done->store(true);
                        }),
                        done});
  }
  for (auto& worker : finished) worker.thread.join();  // already at their end
}

std::size_t Workers::Held() {
  std::lock_guard lock(mutex_);
  return threads_.size();
}

void Workers::WaitIdle() {
  for (;;) {
    std::list<Worker> running;
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty()) return;
      // The threads are joined without the lock, so work still running can call Run or SleepFor;
      // the loop then picks up newly started threads.
      running.swap(threads_);
    }
    for (auto& worker : running)
      if (worker.thread.joinable()) worker.thread.join();
  }
}

void Workers::SleepFor(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // The flag is tested before waiting, so sleeps begun after Interrupt return at once.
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
