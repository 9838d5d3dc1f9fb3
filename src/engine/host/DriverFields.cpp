/*
 * Reads typed values out of a driver command's JSON and prepares numbers for output. The field
 * readers rest on RequireField, then check type and range, and throw a DriverError that names the
 * field. The optional readers give nullopt only for an absent field; a present but wrong value
 * still throws. No state is kept between calls.
 */
#include "platform/engine/DriverFields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/engine/DriverCommands.h"

namespace engine::driver {
namespace {

[[noreturn]] void Fail(const char* key, const char* expected) {
  throw DriverError(std::string("field \"") + key + "\" must be " + expected);
}

}  // namespace

// An explicit null counts as absent, so a required field set to null is reported as missing.
bool HasField(const Json& command, const char* key) {
  return command.is_object() && command.contains(key) && !command.at(key).is_null();
}

// The result refers into command and must not outlive it.
const Json& RequireField(const Json& command, const char* key) {
  if (!HasField(command, key)) throw DriverError(std::string("missing field \"") + key + "\"");
  return command.at(key);
}

std::string StringField(const Json& command, const char* key) {
  const Json& v = RequireField(command, key);
  if (!v.is_string()) Fail(key, "a string");
  return v.get<std::string>();
}

bool BoolField(const Json& command, const char* key) {
  const Json& v = RequireField(command, key);
  if (!v.is_boolean()) Fail(key, "true or false");
  return v.get<bool>();
}

double NumberField(const Json& command, const char* key) {
  const Json& v = RequireField(command, key);
  if (!v.is_number()) Fail(key, "a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(key, "a finite number");
  return d;
}

std::optional<double> OptionalNumber(const Json& command, const char* key) {
  if (!HasField(command, key)) return std::nullopt;
  return NumberField(command, key);
}

long long IntegerField(const Json& command, const char* key, long long min, long long max) {
  const Json& v = RequireField(command, key);
  const std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  long long n = 0;
  if (v.is_number_integer()) {
    // Checked before the signed read, where a huge unsigned value would wrap: 18446744073709551615
    // would become -1 and pass a range of -5 to 5.
    if (v.is_number_unsigned() &&
        v.get<unsigned long long>() > static_cast<unsigned long long>(max))
      Fail(key, range.c_str());
    n = v.get<long long>();
  } else if (v.is_number_float()) {
    // 3.0 is accepted as 3; 2.5 is not an integer.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(min) ||
        d > static_cast<double>(max))
      Fail(key, range.c_str());
    n = static_cast<long long>(d);
  } else {
    Fail(key, range.c_str());
  }
  if (n < min || n > max) Fail(key, range.c_str());
  return n;
}

// Runs before narrowing to float: 1e39 is finite as a double but lies beyond what a float can
// hold.
void CheckFloatRange(const char* key, double value) {
  if (!std::isfinite(value)) Fail(key, "a finite number");
  if (std::fabs(value) > std::numeric_limits<float>::max())
    Fail(key, "within the range of a 32-bit float (-3.4e38 to 3.4e38)");
}

float FloatField(const Json& command, const char* key) {
  const double d = NumberField(command, key);
  CheckFloatRange(key, d);
  return static_cast<float>(d);
}

std::optional<float> OptionalFloat(const Json& command, const char* key) {
  if (!HasField(command, key)) return std::nullopt;
  return FloatField(command, key);
}

Vec3 Vec3Field(const Json& command, const char* key) {
  const Json& v = RequireField(command, key);
  if (!v.is_array() || v.size() != 3) Fail(key, "an array of three numbers [x, y, z]");
  Vec3 out{0.0f};
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number()) Fail(key, "an array of three numbers [x, y, z]");
    CheckFloatRange(key, v[i].get<double>());
    out[i] = v[i].get<float>();
  }
  return out;
}

// The limit itself is accepted, and each axis is tested separately, so a corner may be farther
// from the origin than kWorldLimit.
Vec3 PositionField(const Json& command, const char* key) {
  const Vec3 p = Vec3Field(command, key);
  for (int i = 0; i < 3; ++i)
    if (std::fabs(p[i]) > kWorldLimit)
      Fail(key, "a position within 100000 m of the origin on each axis");
  return p;
}

double ShortNumber(float value) {
  // A float printed as a double shows noise digits (0.1f -> 0.10000000149011612); the
  // shortest form that reads back to the same float has none and loses nothing.
  char text[64];
  // to_chars writes no terminator, so one byte is held back for the zero that strtod needs.
  const std::to_chars_result written = std::to_chars(text, text + sizeof text - 1, value);
  *written.ptr = '\0';
  return std::strtod(text, nullptr) + 0.0;  // + 0.0 turns -0 into 0
}

Json ToJson(const Vec3& v) {
  return Json::array({ShortNumber(v.x), ShortNumber(v.y), ShortNumber(v.z)});
}

std::string FormatNumber(double value) {
  // %g keeps six significant digits, so 1234567 becomes 1.23457e+06; unlike ShortNumber, the
  // result may not read back to the same value.
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace engine::driver
