/*
 * Steps the engine a given number of frames back to back, with progress on stderr by frame count
 * or wall time, whichever comes first.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "platform/engine/Application.h"

namespace app {

int HeadlessRunner::Run(long long frames) {
  using Wall = std::chrono::steady_clock;
  const auto start = Wall::now();
  // Progress every tenth of the run, and at least every few seconds of wall time.
  const long long reportEvery = frames >= 10 ? frames / 10 : 1;
  constexpr double kReportSeconds = 2;
  auto lastReport = start;
  engine::World& world = host_.world();
  long long done = 0;
  auto report = [&](const char* what) {
    const double wall = std::chrono::duration<double>(Wall::now() - start).count();
    std::fprintf(stderr, "haulpark: %s frame %lld/%lld, game time %.2f s, %.2f s wall, %.0f fps\n",
                 what, done, frames, world.gameTime(), wall, wall > 0 ? done / wall : 0.0);
  };
  while (done < frames) {
    if (engine::Application::QuitRequested()) {
      std::fprintf(stderr, "haulpark: stopped\n");
      break;
    }
    host_.Step();
    ++done;
    const auto now = Wall::now();
    // For 600 frames the count rule fires every 60; below 10 frames the interval is 1, which keeps
    // the modulo from dividing by zero. The last frame is left to the final report.
    if (done < frames &&
        (done % reportEvery == 0 ||
         std::chrono::duration<double>(now - lastReport).count() >= kReportSeconds)) {
      report("at");
      lastReport = now;
    }
  }
  // Also printed after an early quit or for zero frames.
  report("done:");
  return 0;
}

}  // namespace app
