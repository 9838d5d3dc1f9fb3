/*
 * Implements a one-time completion shared by every copy of a Task, so the copy a worker holds
 * completes the one its caller holds. Continuations wait in the shared state and are posted to the
 * main thread, not run in place.
 */
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/engine/MainThread.h"

namespace backend {

struct Task::State {
  std::mutex mutex;
  bool completed = false;
  bool faulted = false;
  std::vector<std::function<void(const Task&)>> continuations;
};

Task::Task() : state_(std::make_shared<State>()) {}

bool Task::IsCompleted() const {
  std::lock_guard lock(state_->mutex);
  return state_->completed;
}

bool Task::IsFaulted() const {
  std::lock_guard lock(state_->mutex);
  return state_->faulted;
}

void Task::ContinueWithOnMainThread(std::function<void(const Task&)> then) const {
  if (!then) return;
  {
    std::lock_guard lock(state_->mutex);
    // Tested under the lock that Complete takes, so a continuation is either queued before the
    // swap or posted below, and not lost between.
    if (!state_->completed) {
      state_->continuations.push_back(std::move(then));
      return;
    }
  }
  engine::MainThread::Post([task = *this, then = std::move(then)] { then(task); });
}

void Task::Complete(bool faulted) const {
  std::vector<std::function<void(const Task&)>> continuations;
  {
    std::lock_guard lock(state_->mutex);
    // Only the first completion counts.
    if (state_->completed) return;
    state_->completed = true;
    state_->faulted = faulted;
    continuations.swap(state_->continuations);
  }
  for (auto& then : continuations)
    engine::MainThread::Post([task = *this, then = std::move(then)] { then(task); });
}

}  // namespace backend
