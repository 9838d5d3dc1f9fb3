/*
 * Steps and draws the engine's world frame by frame until a quit request, the window or an
 * optional bound ends the loop.
 */
#include "app/DesktopRunner.h"

#ifdef HAULPARK_HAS_DESKTOP
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace app {

int DesktopRunner::Run(std::optional<long long> frames, std::optional<double> seconds) {
  engine::World& world = host_.world();
  long long done = 0;
  while (!engine::Application::QuitRequested()) {
    // Tested before the frame, so a bound of 0 runs none.
    if (frames && done >= *frames) break;
    if (seconds && world.realTime() >= *seconds) break;
    if (!window_.PumpEvents()) break;
    host_.Step();
    window_.RenderFrame(world);
    if (done == 0) engine::Log::Info("First frame shown");  // start-up ends here
    ++done;
  }
  return 0;
}

}  // namespace app
#endif
