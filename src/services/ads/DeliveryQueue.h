#pragma once
// Time-ordered answers of the simulated network. Work is due at a moment of the engine's real
// time; Pump (once per frame, on the main thread) hands what is due to the deliverer, in the
// order it became due and, at equal times, in the order it was scheduled. Scheduling is
// thread-safe: the game may call the network from other threads.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace ads {

class DeliveryQueue {
 public:
  using Work = std::function<void()>;

  void Schedule(double due, Work work);
  // Takes every piece of work due at `now`, in order.
  std::vector<Work> TakeDue(double now);
  std::size_t pending() const;
  void Clear();

 private:
  struct Entry {
    double due;
    std::uint64_t sequence;
    Work work;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace ads
