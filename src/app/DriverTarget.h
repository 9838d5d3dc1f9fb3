#pragma once
// The object a driver command is about: given by "name", "path" or (where the command
// allows it) the visible "text" of an active label or button.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/DriverCommands.h"
#include "platform/engine/SceneObject.h"

namespace app {

struct DriverTarget {
  enum class Kind { Name, Path, Text };
  Kind kind = Kind::Name;
  std::string value;

  // The fields naming the object, for a command's table.
  static std::vector<engine::DriverField> Fields(bool allowText);
  // Exactly one of the fields must be given; throws DriverError otherwise.
  static DriverTarget Read(const nlohmann::json& command, bool allowText);
  // Null when nothing matches.
  engine::SceneObject* Resolve() const;
  // "name \"Start\"", for messages.
  std::string Describe() const;
};

}  // namespace app
