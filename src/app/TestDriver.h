#pragma once
// The test driver: one JSON command per line on stdin, exactly one JSON answer line per
// command on stdout, {"ok": true, ...} or {"ok": false, "error": "..."}. Nothing else reaches
// stdout while it runs (stray output of libraries is sent to stderr). Commands are looked up
// in the host's table, so other layers can add their own.
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "engine/host/EngineHost.h"
#include "platform/engine/DriverCommands.h"

namespace app {

class TestDriver {
 public:
  static constexpr size_t kMaxLineBytes = 1 << 20;

  explicit TestDriver(engine::EngineHost& host);

  // Adds or replaces a command.
  void Register(std::string name, std::string about, std::vector<engine::DriverField> fields,
                engine::DriverHandler handler);

  // Answers commands until "quit", a quit request of the game, or the end of input.
  // Returns the process exit code.
  int Run(std::istream& in, std::FILE* answers);

  // One line in, one answer out (without the newline). Never throws.
  std::string Answer(const std::string& line);

 private:
  nlohmann::json Dispatch(const nlohmann::json& command);
  nlohmann::json Help(const nlohmann::json& command) const;

  engine::EngineHost& host_;
  bool quit_ = false;
};

}  // namespace app
