#include "platform/engine/MainThread.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/threads/MainThreadQueue.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// One queue for the process: posters may run before a world exists or between two worlds.
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
  // Set under the lock with each post, cleared under it when the work is taken: a frame with
  // nothing posted (nearly every one) takes no lock.
  std::atomic<bool> posted{false};
  std::atomic<std::thread::id> owner{std::this_thread::get_id()};
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.work.push_back(std::move(work));
  q.posted.store(true, std::memory_order_release);
}

bool MainThread::IsMainThread() {
  return TheQueue().owner.load() == std::this_thread::get_id();
}

namespace main_thread {

void BindToCurrentThread() {
  TheQueue().owner.store(std::this_thread::get_id());
}

std::size_t RunPending() {
  Queue& q = TheQueue();
  if (!q.posted.load(std::memory_order_acquire)) return 0;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(q.mutex);
    batch.swap(q.work);
    q.posted.store(false, std::memory_order_relaxed);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("Work posted to the main thread failed: ") + e.what());
    } catch (...) {
      Log::Error("Work posted to the main thread failed");
    }
  }
  return batch.size();
}

void Clear() {
  Queue& q = TheQueue();
  std::vector<std::function<void()>> dropped;  // destroyed after the lock is let go
  {
    std::lock_guard lock(q.mutex);
    dropped.swap(q.work);
    q.posted.store(false, std::memory_order_relaxed);
  }
}

}  // namespace main_thread
}  // namespace engine
