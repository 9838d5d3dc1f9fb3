#include "platform/engine/DriverCommands.h"

#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"

namespace engine {

void DriverCommands::Add(std::string name, DriverHandler handler) {
  handlers_[std::move(name)] = std::move(handler);
}

bool DriverCommands::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

const DriverHandler* DriverCommands::Find(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

std::vector<std::string> DriverCommands::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

bool DriverCommands::Register(std::string name, DriverHandler handler) {
  EngineHost* host = EngineHost::Current();
  if (!host) {
    Log::Error("Driver command \"" + name + "\" not registered: no engine is running");
    return false;
  }
  host->driverCommands().Add(std::move(name), std::move(handler));
  return true;
}

}  // namespace engine
