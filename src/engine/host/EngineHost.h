#pragma once
// A running engine assembled from options: the clock, the world and its systems, the store in
// the data folder, the log file and the seeded random generator. The runners (window loop,
// headless run, test driver), the benchmarks and the end-to-end tests all start the game
// through it, so they share one assembly.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "platform/engine/DriverCommands.h"
#include "platform/engine/SqliteStore.h"

namespace engine {

class AudioDevice;

struct HostOptions {
  enum class ClockKind {
    Manual,  // advanced by frameStep on every Step(): headless, repeatable
    System,  // the steady system clock: the window loop
  };
  ClockKind clock = ClockKind::Manual;
  double frameStep = 1.0 / 60.0;       // seconds of real time per Step() on the manual clock
  std::string dataDir;                 // empty: the user's data folder
  std::string logDir;                  // empty: dataDir when given, else the user's state folder
  std::optional<std::uint32_t> seed;   // empty: taken from the time
  AudioDevice* audioDevice = nullptr;  // not owned; null: a silent device
  bool openStore = true;               // bind the SQLite store in the data folder to Prefs
  bool openLogFile = true;             // append the log to a file in the data folder
  bool launchUrls = false;             // hand opened addresses to the desktop's launcher
};

class EngineHost {
 public:
  static constexpr double kMinFrameStep = 1e-4;
  static constexpr double kMaxFrameStep = 1.0;

  explicit EngineHost(HostOptions options = {});
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  // The host whose world is current, or null.
  static EngineHost* Current() { return current_; }

  World& world() { return *world_; }
  SqliteStore& store() { return store_; }
  // Empty when neither the store nor the log file was asked for.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // The log file written, empty when none is open.
  const std::filesystem::path& logFile() const { return logFile_; }
  std::uint32_t seed() const { return seed_; }
  bool manualClock() const { return manualClock_ != nullptr; }

  double frameStep() const { return frameStep_; }
  // Steps outside [kMinFrameStep, kMaxFrameStep] (or not finite) are refused.
  bool SetFrameStep(double seconds);

  // One frame: on the manual clock the clock first moves on by the frame step.
  void Step();
  void Steps(int frames);
  // Called after every frame with the world (the window's events and drawing plug in here).
  void SetAfterFrame(std::function<void(World&)> hook) { afterFrame_ = std::move(hook); }

  // The test driver's command table; other layers add their commands to it.
  DriverCommands& driverCommands() { return driverCommands_; }

 private:
  static EngineHost* current_;

  void OpenDataFolder(const HostOptions& options);
  void AddSystems(const HostOptions& options);

  std::filesystem::path dataFolder_;
  std::filesystem::path logFile_;
  std::uint32_t seed_ = 0;
  double frameStep_ = 1.0 / 60.0;
  bool storeBound_ = false;
  bool logFileOpen_ = false;
  SqliteStore store_;  // outlives the world: components may write keys when destroyed
  std::unique_ptr<Clock> clock_;
  ManualClock* manualClock_ = nullptr;
  std::unique_ptr<World> world_;
  std::function<void(World&)> afterFrame_;
  DriverCommands driverCommands_;
};

}  // namespace engine
