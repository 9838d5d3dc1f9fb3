#pragma once
// The program after its options are read: picks the mode (window, headless run, test driver),
// assembles the engine, registers the content, loads the first scene and runs.
#include "app/CommandLine.h"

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

  CommandLine options_;
};

}  // namespace app
