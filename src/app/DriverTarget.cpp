/*
 * Turns a driver command's fields into a kind and a value, and later into a scene object. Reading
 * checks only the form of the command; the lookup happens in Resolve, so one target can be
 * resolved again after the scene has changed.
 */
#include "app/DriverTarget.h"

#include "app/UiLookup.h"
#include "engine/host/ObjectLookup.h"
#include "platform/engine/DriverCommands.h"
#include "platform/engine/DriverFields.h"

namespace app {

// Pass the same `allowText` here and to Read, or the command's table and its checks disagree.
std::vector<engine::DriverField> DriverTarget::Fields(bool allowText) {
  std::vector<engine::DriverField> fields = {
      {"name", "object name (the first one, depth-first over the loaded scenes)"},
      {"path", "object path Scene/Root/Child"}};
  if (allowText)
    fields.push_back({"text", "visible text of an active label or button, ignoring case"});
  return fields;
}

DriverTarget DriverTarget::Read(const nlohmann::json& command, bool allowText) {
  using engine::driver::HasField;
  // Counts the fields present: "name" with "path" gives 2 and is refused. A "text" field is not
  // counted where it is not allowed.
  const int given = HasField(command, "name") + HasField(command, "path") +
                    (allowText ? HasField(command, "text") : 0);
  const char* fields = allowText ? "\"name\", \"path\" or \"text\"" : "\"name\" or \"path\"";
  if (given == 0) throw engine::DriverError(std::string("missing field ") + fields);
  if (given > 1) throw engine::DriverError(std::string("give only one of ") + fields);
  DriverTarget target;
  if (HasField(command, "name")) {
    target.kind = Kind::Name;
    target.value = engine::driver::StringField(command, "name");
  } else if (HasField(command, "path")) {
    target.kind = Kind::Path;
    target.value = engine::driver::StringField(command, "path");
  } else {
    target.kind = Kind::Text;
    target.value = engine::driver::StringField(command, "text");
  }
  return target;
}

// Looks the object up afresh on each call and keeps no pointer.
engine::SceneObject* DriverTarget::Resolve() const {
  switch (kind) {
    case Kind::Name:
      return engine::ObjectLookup::ByName(value);
    case Kind::Path:
      return engine::ObjectLookup::ByPath(value);
    case Kind::Text:
      return UiLookup::ByText(value);
  }
  return nullptr;
}

std::string DriverTarget::Describe() const {
  const char* kindName = kind == Kind::Name ? "name" : kind == Kind::Path ? "path" : "text";
  return std::string(kindName) + " \"" + value + "\"";
}

}  // namespace app
