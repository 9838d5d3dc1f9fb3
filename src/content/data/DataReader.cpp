/*
 * Walks parsed JSON and hands out checked values, so that a bad field ends in a DataError naming
 * its source and path. A loader gets the document from ReadJsonFile or ParseJsonText and wraps its
 * root in a reader; At, Find and Elements then give readers for the parts, each with a longer
 * path, and the typed accessors take the values out. Readers point into the document instead of
 * copying it, so it must outlive them and stay unchanged while they are used.
 */
#include "content/data/DataReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace content {

namespace {

std::string TypeName(const nlohmann::json& v) {
  return v.is_null() ? "null" : v.type_name();
}

}  // namespace

void DataReader::Fail(const std::string& message) const {
  throw DataError(source_ + ": " + (path_.empty() ? "" : path_ + ": ") + message);
}

// At the root the name stands alone ("levels"); below it a dot joins the two, so "levels[3]" and
// "bonus" give "levels[3].bonus".
std::string DataReader::Member(const char* name) const {
  return path_.empty() ? std::string(name) : path_ + "." + name;
}

DataReader DataReader::At(const char* name) const {
  // Checked first because find() on a value that is not an object also returns end(), which would
  // be reported as a missing member.
  if (!value_->is_object()) Fail("expected an object, found " + TypeName(*value_));
  auto it = value_->find(name);
  if (it == value_->end() || it->is_null())
    throw DataError(source_ + ": " + Member(name) + ": missing");
  return DataReader(*it, source_, Member(name));
}

// Only absence gives nullopt; a value of the wrong type gets a reader and fails later, in the
// accessor called on it.
std::optional<DataReader> DataReader::Find(const char* name) const {
  if (!value_->is_object()) Fail("expected an object, found " + TypeName(*value_));
  auto it = value_->find(name);
  if (it == value_->end() || it->is_null()) return std::nullopt;
  return DataReader(*it, source_, Member(name));
}

std::vector<DataReader> DataReader::Elements(size_t minSize, size_t maxSize) const {
  if (!value_->is_array()) Fail("expected an array, found " + TypeName(*value_));
  const size_t n = value_->size();
  // The count is checked before any reader is made, so an oversized list is refused cheaply.
  // Elements(2, 2) on three entries fails with "expected 2 elements, found 3".
  if (n < minSize || n > maxSize) {
    std::string want = minSize == maxSize ? std::to_string(minSize)
                       : maxSize == SIZE_MAX
                           ? "at least " + std::to_string(minSize)
                           : std::to_string(minSize) + " to " + std::to_string(maxSize);
    Fail("expected " + want + " elements, found " + std::to_string(n));
  }
  std::vector<DataReader> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i)
    out.push_back(DataReader((*value_)[i], source_, path_ + "[" + std::to_string(i) + "]"));
  return out;
}

double DataReader::Number() const {
  if (!value_->is_number()) Fail("expected a number, found " + TypeName(*value_));
  const double v = value_->get<double>();
  if (!std::isfinite(v)) Fail("expected a finite number");
  return v;
}

double DataReader::Number(double min, double max) const {
  // Number() has already refused NaN, which would pass the range test below because both
  // comparisons are false for it.
  const double v = Number();
  if (v < min || v > max) {
    std::ostringstream s;
    s << "expected a number from " << min << " to " << max << ", found " << v;
    Fail(s.str());
  }
  return v;
}

int DataReader::Int(int min, int max) const {
  // A number written as 3.0 is refused too. Its type name would only say "number", so the message
  // shows the value itself.
  if (!value_->is_number_integer())
    Fail("expected a whole number, found " +
         (value_->is_number() ? value_->dump() : TypeName(*value_)));
  // Compared in 64 bits before narrowing: 4294967297 is refused here, where a cast made first
  // could turn it into 1.
  const long long v = value_->get<long long>();
  if (v < min || v > max)
    Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
         ", found " + std::to_string(v));
  return static_cast<int>(v);
}

bool DataReader::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false, found " + TypeName(*value_));
  return value_->get<bool>();
}

std::string DataReader::String(bool allowEmpty) const {
  if (!value_->is_string()) Fail("expected a string, found " + TypeName(*value_));
  std::string s = value_->get<std::string>();
  if (!allowEmpty && s.empty()) Fail("must not be empty");
  return s;
}

engine::Vec2 DataReader::Vec2() const {
  // Exactly two finite numbers; how large they may be is for the caller to check.
  auto e = Elements(2, 2);
  return {static_cast<float>(e[0].Number()), static_cast<float>(e[1].Number())};
}

engine::Vec3 DataReader::Vec3() const {
  auto e = Elements(3, 3);
  return {static_cast<float>(e[0].Number()), static_cast<float>(e[1].Number()),
          static_cast<float>(e[2].Number())};
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string() + ": cannot be opened (missing or unreadable)");
  // With an error_code a failure does not throw filesystem_error, which the loaders' handlers for
  // DataError would not catch.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The limit is inclusive: 16u << 20 is 16777216 bytes, and a file of exactly that size is still
  // read.
  if (!ec && size > kMaxDataFileBytes)
    throw DataError(file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(kMaxDataFileBytes) + " a data file may have");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(file.string() + ": cannot be read");
  return ParseJsonText(text.str(), file.string());
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& source) {
  using Json = nlohmann::json;
  // Where the parser is, so that a value it cannot take is named by its field path.
  struct Level {
    // One open object or array. For an array, index is the element being read; for an object, key
    // is the latest member name.
    bool array = false;
    size_t index = 0;
    std::string key;
  };
  // Declared outside the try block so that the open levels are still there when a handler asks for
  // the path.
  std::vector<Level> levels;
  // Joins the levels from the outside in: key "levels", index 3 and key "bonus" give
  // "levels[3].bonus".
  const auto path = [&] {
    std::string p;
    for (const Level& l : levels)
      p += l.array ? "[" + std::to_string(l.index) + "]" : (p.empty() ? "" : ".") + l.key;
    return p;
  };
  const Json::parser_callback_t track = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        levels.push_back({event == Json::parse_event_t::array_start, 0, {}});
        break;
      case Json::parse_event_t::key:
        levels.back().key = parsed.get<std::string>();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // A closed container is itself a finished value of its parent, so after the pop it falls
        // through to be counted there.
        levels.pop_back();
        [[fallthrough]];
      case Json::parse_event_t::value:
        // Moves on to the next element. Objects need no such step, as their next key overwrites
        // the last one.
        if (!levels.empty() && levels.back().array) ++levels.back().index;
        break;
    }
    // Returning false would make the parser drop the value from the result.
    return true;
  };
  try {
    return Json::parse(text, track);
  } catch (const Json::parse_error& e) {
    // This handler has to come before the one for Json::exception, the base class, which would
    // otherwise report syntax errors as number errors.
    throw DataError(source + ": not valid JSON (" + e.what() + ")");
  } catch (const Json::exception& e) {
    // A number beyond a double's range (1e999) is well-formed JSON that no double holds.
    const std::string at = path();
    throw DataError(source + ": " + (at.empty() ? "" : at + ": ") +
                    "a number beyond the range of a double (" + e.what() + ")");
  }
}

}  // namespace content
