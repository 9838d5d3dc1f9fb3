#pragma once
// A bounded run without a window, as fast as the processor allows, on the manual clock.
// Reports progress on stderr.
#include "engine/host/EngineHost.h"

namespace app {

class HeadlessRunner {
 public:
  static constexpr long long kDefaultFrames = 600;  // ten seconds at the default step

  explicit HeadlessRunner(engine::EngineHost& host) : host_(host) {}
  // Runs `frames` frames or until the game asks to quit; returns the exit code.
  int Run(long long frames);

 private:
  engine::EngineHost& host_;
};

}  // namespace app
