/*
 * Collects functions posted from other threads and runs them in posting order on the main thread.
 * One queue and its mutex serve both the posting side and the engine's side.
 */
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/engine/MainThread.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
  std::thread::id mainThread = std::this_thread::get_id();
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  // Calling an empty std::function would throw when the batch runs.
  if (!work) return;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.work.push_back(std::move(work));
}

bool MainThread::IsMainThread() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.mainThread == std::this_thread::get_id();
}

void MainThreadQueue::RunPending() {
  Queue& q = TheQueue();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(q.mutex);
    batch.swap(q.work);
  }
  // The lock is released by now, so work may post more; that lands in the next batch and cannot
  // prolong this loop.
  for (auto& work : batch) work();
}

void MainThreadQueue::AdoptCurrentThread() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.mainThread = std::this_thread::get_id();
}

void MainThreadQueue::Clear() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.work.clear();
}

}  // namespace engine
