#pragma once
// Readers of a driver command's fields. Each throws DriverError with a message that names the
// field and what was expected, so a malformed command gets a readable answer.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace engine::driver {

using Json = nlohmann::json;

bool HasField(const Json& command, const char* key);
const Json& RequireField(const Json& command, const char* key);
std::string StringField(const Json& command, const char* key);
bool BoolField(const Json& command, const char* key);
// A finite number.
double NumberField(const Json& command, const char* key);
std::optional<double> OptionalNumber(const Json& command, const char* key);
// An integral number within [min, max].
long long IntegerField(const Json& command, const char* key, long long min, long long max);
// A finite number that a 32-bit float holds (a double beyond it would become infinity).
float FloatField(const Json& command, const char* key);
std::optional<float> OptionalFloat(const Json& command, const char* key);
// [x, y, z] of numbers a 32-bit float holds.
Vec3 Vec3Field(const Json& command, const char* key);
// A place in the world: [x, y, z] within kWorldLimit metres of the origin on each axis (far
// beyond any level; physics and the camera lose their precision long before a float ends).
inline constexpr float kWorldLimit = 100000.0f;
Vec3 PositionField(const Json& command, const char* key);
// Throws unless `value` is finite and a 32-bit float holds it; `key` names the field.
void CheckFloatRange(const char* key, double value);

// The float as the shortest decimal that reads back to exactly that float.
double ShortNumber(float value);
Json ToJson(const Vec3& v);
// A number for messages: "0.5", "10", "1e-04".
std::string FormatNumber(double value);

}  // namespace engine::driver
