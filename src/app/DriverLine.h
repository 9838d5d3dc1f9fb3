#pragma once
// The driver's input, line by line, taken apart safely: a line longer than the cap is not
// held in memory (the rest of it is skipped), a command nested deeper than a few levels is
// refused while it is read, and the client's "id" tag is a string or a number, so every line
// the reader accepts can be answered.
#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

class DriverLineReader {
 public:
  enum class Result { Line, TooLong, End };

  DriverLineReader(std::istream& in, std::size_t maxBytes);
  // The next line without its end ("\n" or "\r\n"); TooLong when it has more than maxBytes
  // (it is then read no further than that and skipped to its end).
  Result Next(std::string& line);

 private:
  std::istream& in_;
  std::size_t maxBytes_;
  std::string buffer_;
};

// Arrays and objects inside one another deeper than this are refused.
inline constexpr int kMaxCommandDepth = 32;

// Parses one line; throws DriverError when it is not JSON, nests too deep or has a number
// outside the range of a double.
nlohmann::json ParseCommandLine(const std::string& line);

// Whether `id` can tag an answer: a string or a number.
bool IsAnswerTag(const nlohmann::json& id);

}  // namespace app
