/*
 * Turns a source into a map of key to text, or into the reason why that failed. ReadSource takes
 * the text from HttpGet or from a file, bounded in size either way, and ParseValues checks its
 * depth and shape before ValuesOf converts each member.
 */
#include "services/backend/RemoteSource.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "services/backend/HttpGet.h"

namespace services::detail {

// The match is case-sensitive and only at the start; anything else is taken as a file path.
bool IsAddress(const std::string& source) {
  return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

SourceRead ParseValues(const std::string& text) {
  SourceRead read;
  // A value is written back as text, by a recursive writer: nesting past a sane depth is
  // refused while it is read, so that no source can exhaust the stack.
  constexpr int kMaxDepth = 32;
  // Returning false from the callback only drops the nested part from the result, so the greatest
  // depth is remembered and tested before the result is looked at.
  int deepest = 0;
  const nlohmann::json::parser_callback_t depthLimit =
      [&deepest](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        deepest = std::max(deepest, depth);
        return depth <= kMaxDepth;
      };
  const nlohmann::json root = nlohmann::json::parse(text, depthLimit, false);
  if (deepest > kMaxDepth) {
    read.error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return read;
  }
  if (root.is_discarded()) {
    read.error = "not valid JSON";
    return read;
  }
  if (!root.is_object()) {
    read.error = "not a JSON object of values";
    return read;
  }
  read.values = ValuesOf(root);
  return read;
}

// Invalid UTF-8 inside a dumped value is replaced, where the default handler would throw.
Values ValuesOf(const nlohmann::json& object) {
  Values values;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_null())
      values[key] = "";
    else
      values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return values;
}

SourceRead ReadSource(const std::string& source, std::chrono::milliseconds timeout,
                      std::size_t maxBytes) {
  SourceRead read;
  if (source.empty()) {
    read.error = "no remote source is set";
    return read;
  }
  std::string text;
  if (IsAddress(source)) {
    HttpResult http = HttpGet(source, timeout, maxBytes);
    if (!http.ok) {
      read.error = http.error;
      return read;
    }
    text = std::move(http.body);
  } else {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
      read.error = "cannot read " + source;
      return read;
    }
    // One byte more than the cap is asked for: with a cap of 100, a file of 100 bytes passes,
    // while a longer one yields 101 and is refused without reading the rest.
    text.resize(maxBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      read.error = source + " is larger than " + std::to_string(maxBytes) + " bytes";
      return read;
    }
  }
  return ParseValues(text);
}

}  // namespace services::detail
