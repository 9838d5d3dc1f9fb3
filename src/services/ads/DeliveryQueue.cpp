/*
 * Holds work with a due time and gives the caller the pieces whose time has come. Nothing is run
 * in here, so the lock is not held during the work.
 */
#include "services/ads/DeliveryQueue.h"

#include <algorithm>

namespace ads {

void DeliveryQueue::Schedule(double due, Work work) {
  std::lock_guard lock(mutex_);
  entries_.push_back({due, nextSequence_++, std::move(work)});
}

std::vector<DeliveryQueue::Work> DeliveryQueue::TakeDue(double now) {
  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    // Waiting entries move to the front and the due ones form the tail; one due exactly at `now`
    // is taken.
    auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                       [now](const Entry& e) { return e.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
    entries_.erase(split, entries_.end());
  }
  // Equal due times fall back to scheduling order: dues 2, 1, 1 come out second, third, first.
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  std::vector<Work> work;
  work.reserve(due.size());
  for (auto& entry : due) work.push_back(std::move(entry.work));
  return work;
}

std::size_t DeliveryQueue::pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void DeliveryQueue::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace ads
