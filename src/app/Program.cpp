/*
 * Turns the parsed options into one run and its exit code. Run settles the process-wide matters
 * first (stop signals, game data folder, stdout), then tries the window, because the clock and
 * audio of the EngineHost depend on whether it opened. Content is registered before the scene name
 * is checked, and the first scene is built before a runner takes the host. The driver comes first
 * in that choice, then the window, the demo and the plain headless run. Refused options return 2,
 * a scene that cannot be built returns 1.
 */
#include "app/Program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/AdNetworkSetup.h"
#include "app/BackendSession.h"
#include "app/DemoScene.h"
#include "app/DesktopRunner.h"
#include "app/GameContent.h"
#include "app/HeadlessDemo.h"
#include "app/HeadlessRunner.h"
#include "app/StopSignals.h"
#include "app/TestDriver.h"
#include "app/WindowCommands.h"
#include "content/GameData.h"
#include "content/GameplayScenes.h"
#include "content/RenderShowcase.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"
#include "platform/engine/Scenes.h"

namespace app {
namespace {

// A variable that is set but empty counts as no display. Only the environment is looked at, so
// opening a window can still fail afterwards; Run then falls back to headless.
bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::FILE* Program::ReserveStdoutForAnswers() {
  // Text still buffered belongs to the real stdout; left unflushed, it would come out on stderr
  // after the switch.
  std::fflush(stdout);
  // The copy must be taken before dup2 overwrites descriptor 1, or the real stdout would be lost.
  // Working on descriptors also catches printf and std::cout output from any library.
  const int answers = dup(STDOUT_FILENO);
  if (answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return stdout;
  // A client that goes away must end the driver, not kill it mid-write.
  std::signal(SIGPIPE, SIG_IGN);
  std::FILE* out = fdopen(answers, "w");
  return out ? out : stdout;
}

// The headless option wins over offscreen, and offscreen needs no display.
bool Program::WantsWindow() const {
  if (options_.headless) return false;
  return options_.offscreen || DisplayAvailable();
}

int Program::Run() {
  // Installed before the slow setup, so a signal that arrives meanwhile is noted and still decides
  // the exit code at the end.
  StopSignals::Install();
  engine::Log::SetDebugEnabled(options_.debug);
  if (!options_.gameData.empty()) {
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(options_.gameData) / "levels.json",
                                          ec)) {
      std::fprintf(stderr, "haulpark: option --game-data: no game data (levels.json) in %s\n",
                   options_.gameData.c_str());
      return 2;
    }
    engine::DataFolder::SetGameData(options_.gameData);
  }
  // Done before the window and the engine exist, so that whatever they print cannot mix with the
  // answers. Stays null without a driver, and only the driver branch uses it.
  std::FILE* answers = options_.drive ? ReserveStdoutForAnswers() : nullptr;
  const bool windowWanted = WantsWindow();

#ifdef HAULPARK_HAS_DESKTOP
  // Declared before the host and so destroyed after it: the after-frame callback keeps a raw
  // pointer to the window.
  std::unique_ptr<engine::desktop::DesktopHost> window;
  if (windowWanted) {
    engine::desktop::DesktopOptions desktopOptions;
    desktopOptions.offscreen = options_.offscreen;
    window = std::make_unique<engine::desktop::DesktopHost>(desktopOptions);
    if (!window->Open()) {
      std::fprintf(stderr, "haulpark: cannot open a window; running headless instead\n");
      // From here on a non-null window means an open one; the tests below rely on that.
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
  AdNetworkSetup adNetwork(host, /*player=*/realTime);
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

  // Uses the host's data folder, so it is created after the host and destroyed before it.
  BackendSession backend(host.dataFolder(), options_.remote);
  const std::string startScene = RegisterGameContent();
  // The demo plays the stored level at once, without the start-up screens and menus.
  std::string scene = options_.scene.empty() ? startScene : options_.scene;
  if (options_.demo && options_.scene.empty()) scene = std::string(kGamePlayScene);
  if (!engine::Scenes::IsRegistered(scene)) {
    std::fprintf(stderr, "haulpark: no scene named \"%s\" (see --help for the scenes)\n",
                 scene.c_str());
    return 2;
  }
  // Reached only with an explicit --scene, since a demo without one was just given kGamePlayScene.
  if (options_.demo && scene != kGamePlayScene) {
    std::fprintf(stderr,
                 "haulpark: --demo plays a level; scene \"%s\" has none (leave out --scene or "
                 "give --scene %s)\n",
                 scene.c_str(), std::string(kGamePlayScene).c_str());
    return 2;
  }
  if (!BuildStartScene(host, scene)) return 1;
  adNetwork.ShowOnScreen();

  // The lambda lets a mode return its code directly while the stop-signal check below still runs
  // after it.
  const int code = [&] {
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
      // Frames are turned into seconds by the step: 150 frames at 0.02 s play for 3 s.
      if (options_.frames) seconds = *options_.frames * host.frameStep();
      return HeadlessDemo(host).Run(seconds);
    }
    long long frames = HeadlessRunner::kDefaultFrames;
    if (options_.frames) frames = *options_.frames;
    // Adding 0.5 rounds to the nearest frame. 0.3 s at a step of 0.1 s divides to just under 3 in
    // floating point, and the bare cast would give 2.
    if (options_.seconds)
      frames = static_cast<long long>(*options_.seconds / host.frameStep() + 0.5);
    return HeadlessRunner(host).Run(frames);
  }();
  // The store is written here because file work is not allowed inside a signal handler. The
  // signal's code replaces the runner's, and a failed save is logged without changing it.
  if (const int signal = StopSignals::Received()) {
    const bool saved = host.store().Save();
    engine::Log::Info(std::string("Stopped by ") + StopSignals::Name(signal) +
                      (saved ? "; the store is saved" : "; the store could not be saved"));
    return 128 + signal;
  }
  return code;
}

bool Program::BuildStartScene(engine::EngineHost& host, const std::string& scene) const {
  // The built-in scenes need no game data; every other one is built from it.
  const bool needsData = scene != kDemoScene && scene != kRenderShowcaseScene;
  if (needsData) {
    // Checked before loading so that the message can give the cause: no folder at all, or the
    // load's own error.
    const content::GameDataLoad& data = content::ShippedGameData();
    if (!data.data) {
      std::fprintf(stderr, "haulpark: the start scene \"%s\" cannot be built: %s\n", scene.c_str(),
                   engine::DataFolder::GameData().empty()
                       ? "the game's data is not found (give --game-data DIR)"
                       : data.error.c_str());
      return false;
    }
  }
  try {
    // A successful load is not enough: the scene must also be found by name afterwards. Otherwise
    // control falls through to the general message at the end.
    if (host.world().LoadNow(scene, engine::LoadMode::Single) && engine::Scenes::Find(scene))
      return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "haulpark: the start scene \"%s\" cannot be built: %s\n", scene.c_str(),
                 e.what());
    return false;
  }
  std::fprintf(stderr, "haulpark: the start scene \"%s\" cannot be built\n", scene.c_str());
  return false;
}

}  // namespace app
