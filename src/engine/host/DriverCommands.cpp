/*
 * Keeps the table of driver commands, each stored under its name with a description, a field list
 * and a handler. Lookups by name go through FindCommand, which hands out pointers into the table
 * rather than copies, and null for an unknown name. Register adds to the table of the current
 * host, so an engine must be running first.
 */
#include "platform/engine/DriverCommands.h"

#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"

namespace engine {

bool DriverCommand::HasField(std::string_view field) const {
  for (const DriverField& f : fields)
    if (f.name == field) return true;
  return false;
}

std::string DriverCommand::FieldList() const {
  std::string list;
  for (const DriverField& f : fields) list += (list.empty() ? "" : ", ") + f.name;
  return list;
}

void DriverCommands::Add(std::string name, std::string about, std::vector<DriverField> fields,
                         DriverHandler handler) {
  // Adding a name that is already present replaces its description, fields and handler together.
  commands_[std::move(name)] =
      DriverCommand{std::move(about), std::move(fields), std::move(handler)};
}

bool DriverCommands::Has(std::string_view name) const {
  return FindCommand(name) != nullptr;
}

const DriverHandler* DriverCommands::Find(std::string_view name) const {
  const DriverCommand* command = FindCommand(name);
  return command ? &command->handler : nullptr;
}

const DriverCommand* DriverCommands::FindCommand(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> DriverCommands::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, command] : commands_) names.push_back(name);
  return names;
}

bool DriverCommands::Register(std::string name, std::string about, std::vector<DriverField> fields,
                              DriverHandler handler) {
  // Without a host the command is dropped, not kept for a later one, so the caller must register
  // again.
  EngineHost* host = EngineHost::Current();
  if (!host) {
    Log::Error("Driver command \"" + name + "\" not registered: no engine is running");
    return false;
  }
  host->driverCommands().Add(std::move(name), std::move(about), std::move(fields),
                             std::move(handler));
  return true;
}

}  // namespace engine
