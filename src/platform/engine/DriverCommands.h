#pragma once
// The test driver's table of commands: name -> what it does, the fields it reads and its
// handler. The driver fills it with its own commands; other layers (the autopilot, analytics,
// screenshots...) add theirs through DriverCommands::Register without touching the driver.
// A command's fields are its whole vocabulary: the driver refuses a field it does not list.
// The engine's host implements it; a platform without a driver answers Register with false.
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

// One field a command reads, with a line for `help`.
struct DriverField {
  std::string name;
  std::string about;
};

struct DriverCommand {
  std::string about;  // what it does and answers, one line for `help`
  std::vector<DriverField> fields;
  DriverHandler handler;

  bool HasField(std::string_view field) const;
  // "name, path, timeout"
  std::string FieldList() const;
};

class DriverCommands {
 public:
  // Fields every command takes besides its own: "cmd" and the client's "id".
  static bool IsCommonField(std::string_view field) { return field == "cmd" || field == "id"; }

  // Adds the command, replacing one of the same name.
  void Add(std::string name, std::string about, std::vector<DriverField> fields,
           DriverHandler handler);
  bool Has(std::string_view name) const;
  const DriverHandler* Find(std::string_view name) const;
  const DriverCommand* FindCommand(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Adds to the table of the running host; false (with an error line) when none runs.
  static bool Register(std::string name, std::string about, std::vector<DriverField> fields,
                       DriverHandler handler);

 private:
  std::map<std::string, DriverCommand, std::less<>> commands_;
};

}  // namespace engine
