/*
 * Keeps the newest log lines in a bounded queue under a lock, numbering them without gaps. A
 * reader polls by passing the previous batch's next to Since.
 */
#include "platform/engine/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::Batch LogCapture::Since(std::uint64_t k) const {
  std::lock_guard lock(mutex_);
  Batch batch;
  batch.next = nextSeq_;
  if (lines_.empty() || k >= nextSeq_) return batch;
  const std::uint64_t first = lines_.front().seq;
  // Consecutive numbers turn a sequence into an offset: with 5 to 9 held, asking from 7 skips 2
  // lines, and asking from 2 returns all five, the older ones being dropped already.
  const std::size_t skip = k > first ? static_cast<std::size_t>(k - first) : 0;
  batch.lines.assign(lines_.begin() + static_cast<std::ptrdiff_t>(skip), lines_.end());
  return batch;
}

std::uint64_t LogCapture::NextSeq() const {
  std::lock_guard lock(mutex_);
  return nextSeq_;
}

void LogCapture::SetCapacity(std::size_t n) {
  std::lock_guard lock(mutex_);
  capacity_ = std::max<std::size_t>(n, 1);
  while (lines_.size() > capacity_) lines_.pop_front();
}

std::size_t LogCapture::Capacity() const {
  std::lock_guard lock(mutex_);
  return capacity_;
}

void LogCapture::Append(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back(LogLine{nextSeq_++, level, std::string(text)});
  while (lines_.size() > capacity_) lines_.pop_front();
}

}  // namespace engine
