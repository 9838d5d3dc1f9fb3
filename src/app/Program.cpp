#include "app/Program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/AdNetworkSetup.h"
#include "app/BackendSession.h"
#include "app/DesktopRunner.h"
#include "app/GameContent.h"
#include "app/HeadlessDemo.h"
#include "app/HeadlessRunner.h"
#include "app/TestDriver.h"
#include "app/WindowCommands.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"
#include "platform/engine/Scenes.h"

namespace app {
namespace {

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::FILE* Program::ReserveStdoutForAnswers() {
  std::fflush(stdout);
  const int answers = dup(STDOUT_FILENO);
  if (answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return stdout;
  // A client that goes away must end the driver, not kill it mid-write.
  std::signal(SIGPIPE, SIG_IGN);
  std::FILE* out = fdopen(answers, "w");
  return out ? out : stdout;
}

bool Program::WantsWindow() const {
  if (options_.headless) return false;
  return options_.offscreen || DisplayAvailable();
}

int Program::Run() {
  std::FILE* answers = options_.drive ? ReserveStdoutForAnswers() : nullptr;
  const bool windowWanted = WantsWindow();

#ifdef HAULPARK_HAS_DESKTOP
  std::unique_ptr<engine::desktop::DesktopHost> window;
  if (windowWanted) {
    engine::desktop::DesktopOptions desktopOptions;
    desktopOptions.offscreen = options_.offscreen;
    window = std::make_unique<engine::desktop::DesktopHost>(desktopOptions);
    if (!window->Open()) {
      std::fprintf(stderr, "haulpark: cannot open a window; running headless instead\n");
      window.reset();
    }
  }
  const bool windowOpen = window != nullptr;
#else
  if (windowWanted)
    std::fprintf(stderr,
                 "haulpark: this build has no window (desktop half not built); running headless\n");
  const bool windowOpen = false;
#endif
  if (!options_.headless && !options_.drive && !windowWanted)
    std::fprintf(stderr, "haulpark: no display found; running headless\n");

  engine::HostOptions hostOptions;
  // The driver and headless runs are repeatable: the manual clock. The window runs in real time.
  const bool realTime = windowOpen && !options_.drive;
  hostOptions.clock =
      realTime ? engine::HostOptions::ClockKind::System : engine::HostOptions::ClockKind::Manual;
  hostOptions.frameStep = options_.step;
  hostOptions.dataDir = options_.dataDir;
  hostOptions.seed = options_.seed;
  hostOptions.launchUrls = realTime;
#ifdef HAULPARK_HAS_DESKTOP
  if (window) hostOptions.audioDevice = window->audioDevice();
#endif
  engine::EngineHost host(hostOptions);
  if (windowOpen) engine::Presentation::SetDrawn(true);
  AdNetworkSetup adNetwork(host);
#ifdef HAULPARK_HAS_DESKTOP
  if (window && options_.drive) {
    // A visible window shows the driven session as it goes; offscreen, frames are drawn only
    // for screenshots, so driving stays fast.
    if (!options_.offscreen) {
      host.SetAfterFrame([w = window.get()](engine::World& world) {
        if (!w->PumpEvents()) engine::Application::Quit();
        w->RenderFrame(world);
      });
    }
    AddWindowCommands(host.driverCommands(), *window);
  }
#endif

  BackendSession backend(host.dataFolder(), options_.remote);
  const std::string startScene = RegisterGameContent();
  // The demo plays the stored level at once, without the start-up screens and menus.
  std::string scene = options_.scene.empty() ? startScene : options_.scene;
  if (options_.demo && options_.scene.empty()) scene = "GamePlay";
  if (!engine::Scenes::IsRegistered(scene)) {
    std::fprintf(stderr, "haulpark: no scene named \"%s\"\n", scene.c_str());
    return 2;
  }
  host.world().LoadNow(scene, engine::LoadMode::Single);

  if (options_.drive) {
    TestDriver driver(host);
    return driver.Run(std::cin, answers);
  }
#ifdef HAULPARK_HAS_DESKTOP
  if (window) return DesktopRunner(host, *window).Run(options_.frames, options_.seconds);
#endif
  if (options_.demo) {
    double seconds = HeadlessDemo::kDefaultSeconds;
    if (options_.seconds) seconds = *options_.seconds;
    if (options_.frames) seconds = *options_.frames * host.frameStep();
    return HeadlessDemo(host).Run(seconds);
  }
  long long frames = HeadlessRunner::kDefaultFrames;
  if (options_.frames) frames = *options_.frames;
  if (options_.seconds) frames = static_cast<long long>(*options_.seconds / host.frameStep() + 0.5);
  return HeadlessRunner(host).Run(frames);
}

}  // namespace app
