#pragma once
// The window loop: events, one frame on the system clock, drawing, until the window closes,
// the game quits or the optional bound is reached. Built only with the desktop half.
#ifdef HAULPARK_HAS_DESKTOP
#include <optional>

#include "desktop/DesktopHost.h"
#include "engine/host/EngineHost.h"

namespace app {

class DesktopRunner {
 public:
  DesktopRunner(engine::EngineHost& host, engine::desktop::DesktopHost& window)
      : host_(host), window_(window) {}
  // Returns the exit code.
  int Run(std::optional<long long> frames, std::optional<double> seconds);

 private:
  engine::EngineHost& host_;
  engine::desktop::DesktopHost& window_;
};

}  // namespace app
#endif
