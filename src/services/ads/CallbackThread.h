#pragma once
// The network's own thread: where callbacks arrive when the game has not asked for main-thread
// delivery, as a real network SDK answers on its threads.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ads {

class CallbackThread {
 public:
  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  void Post(std::function<void()> work);
  // Waits until everything posted so far has run (tests).
  void Drain();

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool running_ = false;  // a piece of work is being run
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ads
