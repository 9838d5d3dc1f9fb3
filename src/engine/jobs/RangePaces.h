#pragma once
// What a caller's thread has learnt about the ranges it hands to the pool: for each kind of
// body (the callable's type, one per place in the code that starts ranges), the pace of one
// index in the last range whose first batch was timed. A range that at this pace ends before
// waking the workers would pay off (the pool's own test, WorkerPool::kInlineSeconds) runs
// inline at once, without the clock or the dispatch lock. The pace is only a guess about the cost
// of a body, never about what it does; every kRetimeAfter ranges of a kind are timed afresh, so a
// body that has grown dearer is shared again a few ranges later.
#include <array>
#include <typeinfo>

namespace engine {

class RangePaces {
 public:
  static constexpr int kRetimeAfter = 16;  // ranges run on a known pace before timing again

  // Seconds per index to go by, or a negative value when the kind is unknown or due for
  // timing (the caller then times its first batch and notes the pace).
  double Guess(const std::type_info& body);
  void Note(const std::type_info& body, double secondsPerIndex);

 private:
  struct Entry {
    const std::type_info* body = nullptr;
    double secondsPerIndex = 0;
    int untimed = 0;  // ranges run on this pace since it was timed
  };
  Entry* Find(const std::type_info& body);

  std::array<Entry, 8> entries_{};
  unsigned next_ = 0;  // the entry a new kind replaces, round robin
};

}  // namespace engine
