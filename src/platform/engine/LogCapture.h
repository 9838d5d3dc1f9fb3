#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error, Debug };

struct LogLine {
  std::uint64_t seq = 0;  // 1 for the first line ever captured, +1 per line
  LogLevel level = LogLevel::Info;
  std::string text;
};

// In-memory ring of the latest log lines, read by tests and the test driver.
// Readers poll with the sequence number they got last time, so they see each line once
// (or learn, by a gap in seq, that the ring overflowed).
class LogCapture {
 public:
  struct Batch {
    std::vector<LogLine> lines;  // seq >= the asked k, oldest first
    std::uint64_t next = 1;      // pass this to the next Since() call
  };

  static constexpr std::size_t kDefaultCapacity = 1000;

  // Lines still held with seq >= k, and the seq the next line will get.
  Batch Since(std::uint64_t k) const;
  // Seq of the next line to be captured: Since(NextSeq()) taken now returns nothing.
  std::uint64_t NextSeq() const;
  // Keeps at most n (>= 1) of the latest lines; older ones are dropped at once.
  void SetCapacity(std::size_t n);
  std::size_t Capacity() const;

  void Append(LogLevel level, std::string_view text);

 private:
  mutable std::mutex mutex_;
  std::deque<LogLine> lines_;
  std::size_t capacity_ = kDefaultCapacity;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
