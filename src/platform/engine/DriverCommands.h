#pragma once
// The test driver's table of commands: name -> handler. The driver fills it with its own
// commands; other layers (the autopilot, analytics, screenshots...) add theirs through
// DriverCommands::Register without touching the driver. The engine's host implements it; a
// platform without a driver answers Register with false.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EngineHost;

// Thrown by a handler to answer {"ok": false, "error": message}.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Gets the whole command object; returns the fields of the answer besides "ok" (an object,
// or null for none). Frames are advanced through the host.
using DriverHandler =
    std::function<nlohmann::json(const nlohmann::json& command, EngineHost& host)>;

class DriverCommands {
 public:
  // Adds the command, replacing a handler of the same name.
  void Add(std::string name, DriverHandler handler);
  bool Has(std::string_view name) const;
  const DriverHandler* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Adds to the table of the running host; false (with an error line) when none runs.
  static bool Register(std::string name, DriverHandler handler);

 private:
  std::map<std::string, DriverHandler, std::less<>> handlers_;
};

}  // namespace engine
