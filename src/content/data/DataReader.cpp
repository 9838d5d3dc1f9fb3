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

std::string DataReader::Member(const char* name) const {
  return path_.empty() ? std::string(name) : path_ + "." + name;
}

DataReader DataReader::At(const char* name) const {
  if (!value_->is_object()) Fail("expected an object, found " + TypeName(*value_));
  auto it = value_->find(name);
  if (it == value_->end() || it->is_null())
    throw DataError(source_ + ": " + Member(name) + ": missing");
  return DataReader(*it, source_, Member(name));
}

std::optional<DataReader> DataReader::Find(const char* name) const {
  if (!value_->is_object()) Fail("expected an object, found " + TypeName(*value_));
  auto it = value_->find(name);
  if (it == value_->end() || it->is_null()) return std::nullopt;
  return DataReader(*it, source_, Member(name));
}

std::vector<DataReader> DataReader::Elements(size_t minSize, size_t maxSize) const {
  if (!value_->is_array()) Fail("expected an array, found " + TypeName(*value_));
  const size_t n = value_->size();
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
  const double v = Number();
  if (v < min || v > max) {
    std::ostringstream s;
    s << "expected a number from " << min << " to " << max << ", found " << v;
    Fail(s.str());
  }
  return v;
}

int DataReader::Int(int min, int max) const {
  if (!value_->is_number_integer())
    Fail("expected a whole number, found " +
         (value_->is_number() ? value_->dump() : TypeName(*value_)));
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
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(file.string() + ": cannot be read");
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file.string() + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace content
