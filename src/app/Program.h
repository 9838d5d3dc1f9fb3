#pragma once
// The program after its options are read: picks the mode (window, headless run, test driver),
// assembles the engine, registers the content, loads the first scene and runs.
#include <string>

#include "app/CommandLine.h"

namespace engine {
class EngineHost;
}

namespace app {

class Program {
 public:
  explicit Program(CommandLine options) : options_(std::move(options)) {}
  // Returns the exit code.
  int Run();

 private:
  // Sends stdout to stderr and keeps the real stdout for the driver's answers alone.
  static std::FILE* ReserveStdoutForAnswers();
  bool WantsWindow() const;
  // Loads the first scene; false (with a reason on stderr) when it cannot be built.
  bool BuildStartScene(engine::EngineHost& host, const std::string& scene) const;

  CommandLine options_;
};

}  // namespace app
