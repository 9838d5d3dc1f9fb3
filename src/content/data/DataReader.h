#pragma once
// Reading the game's JSON data files with errors that name the file and the path of the bad
// field ("data/levels.json: levels[3].truckSpawn.at[1]: expected a number, found string"). A
// reader wraps one JSON value with its file and path; every accessor checks the type (and
// range) and throws a DataError on a mismatch, which the loaders turn into an error result.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace content {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataReader {
 public:
  // The root value of the file `source`.
  DataReader(const nlohmann::json& value, std::string source)
      : value_(&value), source_(std::move(source)) {}

  const std::string& path() const { return path_; }  // empty at the root
  const nlohmann::json& json() const { return *value_; }

  // A member that must be there / may be missing (null counts as missing).
  DataReader At(const char* name) const;
  std::optional<DataReader> Find(const char* name) const;
  bool Has(const char* name) const { return Find(name).has_value(); }

  // The value as an array (with an optional required size range) and its elements.
  std::vector<DataReader> Elements(size_t minSize = 0, size_t maxSize = SIZE_MAX) const;

  double Number() const;  // finite
  double Number(double min, double max) const;
  int Int(int min, int max) const;
  bool Bool() const;
  std::string String(bool allowEmpty = false) const;
  engine::Vec2 Vec2() const;  // [x, z]
  engine::Vec3 Vec3() const;  // [x, y, z]

  // Throws a DataError for this field.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  DataReader(const nlohmann::json& value, std::string source, std::string path)
      : value_(&value), source_(std::move(source)), path_(std::move(path)) {}
  std::string Member(const char* name) const;

  const nlohmann::json* value_;
  std::string source_;
  std::string path_;
};

// The largest data file read: the shipped ones are far smaller, and a file beyond it would
// only take memory and time.
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

// Reads and parses a JSON file; throws a DataError naming the file when it is missing,
// unreadable, too large, not valid JSON or holds a number no double holds.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);
// Parses JSON text from `source`, with the errors of ReadJsonFile.
nlohmann::json ParseJsonText(const std::string& text, const std::string& source);

}  // namespace content
