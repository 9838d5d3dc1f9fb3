#include "app/DriverLine.h"

#include <limits>

#include "platform/engine/DriverCommands.h"

namespace app {

using Json = nlohmann::json;

DriverLineReader::DriverLineReader(std::istream& in, std::size_t maxBytes)
    : in_(in), maxBytes_(maxBytes), buffer_(maxBytes + 2, '\0') {}

DriverLineReader::Result DriverLineReader::Next(std::string& line) {
  // Room for the cap, a '\r' before the newline, and the terminating NUL.
  in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const auto count = static_cast<std::size_t>(in_.gcount());
  if (in_.fail() && !in_.eof() && count + 1 == buffer_.size()) {
    // Filled the buffer without meeting the line's end: skip the rest of it.
    in_.clear();
    in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return Result::TooLong;
  }
  if (count == 0 && (in_.eof() || in_.fail())) return Result::End;
  const bool endOfInput = in_.eof();
  in_.clear(in_.rdstate() & std::ios::eofbit);
  // gcount counts the newline, which is extracted but not stored (none at the end of input).
  line.assign(buffer_.data(), endOfInput || count == 0 ? count : count - 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > maxBytes_) return Result::TooLong;
  return Result::Line;
}

Json ParseCommandLine(const std::string& line) {
  const Json::parser_callback_t depthLimit = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxCommandDepth)
      throw engine::DriverError("the command nests deeper than " +
                                std::to_string(kMaxCommandDepth) + " levels");
    return true;
  };
  try {
    return Json::parse(line, depthLimit);
  } catch (const Json::parse_error& e) {
    throw engine::DriverError(std::string("not valid JSON: ") + e.what());
  } catch (const Json::out_of_range& e) {
    throw engine::DriverError(std::string("not a usable number: ") + e.what());
  }
}

bool IsAnswerTag(const Json& id) {
  return id.is_string() || id.is_number();
}

}  // namespace app
