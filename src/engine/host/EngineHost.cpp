#include "engine/host/EngineHost.h"

#include <chrono>
#include <cmath>
#include <random>

#include "engine/audio/AudioSystem.h"
#include "engine/host/BorrowedAudioDevice.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiPointer.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

namespace engine {

EngineHost* EngineHost::current_ = nullptr;

namespace {

std::uint32_t SeedFromTime() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::seed_seq mix{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  std::uint32_t seed = 0;
  mix.generate(&seed, &seed + 1);
  return seed;
}

}  // namespace

EngineHost::EngineHost(HostOptions options) {
  OpenDataFolder(options);

  seed_ = options.seed ? *options.seed : SeedFromTime();
  Random::Seed(seed_);
  Log::Info("Random seed " + std::to_string(seed_));

  Application::ClearQuitRequest();
  Application::SetUrlMode(options.launchUrls ? Application::UrlMode::Launch
                                             : Application::UrlMode::Record);
  InputState::Current().Clear();
  UiPointer::Current().ReleaseAll();  // no pointer holds a widget of an earlier world

  if (options.clock == HostOptions::ClockKind::Manual) {
    auto manual = std::make_unique<ManualClock>();
    manualClock_ = manual.get();
    clock_ = std::move(manual);
    if (!SetFrameStep(options.frameStep)) frameStep_ = 1.0 / 60.0;
  } else {
    clock_ = std::make_unique<SystemClock>();
  }
  world_ = std::make_unique<World>(*clock_);
  AddSystems(options);
  current_ = this;
}

EngineHost::~EngineHost() {
  if (current_ == this) current_ = nullptr;
  UiPointer::Current().ReleaseAll();
  world_.reset();  // components may still write keys or log while they are destroyed
  if (storeBound_) {
    Prefs::Bind(nullptr);
    store_.Save();
    store_.Close();
  }
  if (logFileOpen_) Log::CloseFile();
}

void EngineHost::OpenDataFolder(const HostOptions& options) {
  if (!options.openLogFile && !options.openStore) return;  // leaves no folder behind
  dataFolder_ = DataFolder::Resolve(options.dataDir);
  if (options.openLogFile) {
    // Logs go where desktop conventions put them; a data folder chosen for a test or a
    // session keeps its log beside its store.
    const std::filesystem::path folder = !options.logDir.empty()
                                             ? DataFolder::Resolve(options.logDir)
                                         : !options.dataDir.empty() ? dataFolder_
                                                                    : DataFolder::StateDefault();
    const std::string logPath = (folder / DataFolder::kLogFileName).string();
    logFileOpen_ = Log::OpenFile(logPath);
    if (logFileOpen_)
      logFile_ = logPath;
    else
      Log::Error("Cannot open the log file " + logPath);
  }
  if (options.openStore) {
    // A store that cannot use its file runs in memory; Open has logged why.
    store_.Open((dataFolder_ / DataFolder::kStoreFileName).string());
    Prefs::Bind(&store_);
    storeBound_ = true;
  }
}

void EngineHost::AddSystems(const HostOptions& options) {
  world_->AddSystem<PhysicsWorld>();
  // Without a device of the window's, the audio system plays on a silent recording device.
  std::unique_ptr<AudioDevice> device;
  if (options.audioDevice) device = std::make_unique<BorrowedAudioDevice>(*options.audioDevice);
  world_->AddSystem<AudioSystem>(std::move(device));
}

bool EngineHost::SetFrameStep(double seconds) {
  if (!std::isfinite(seconds) || seconds < kMinFrameStep || seconds > kMaxFrameStep) return false;
  frameStep_ = seconds;
  return true;
}

void EngineHost::Step() {
  if (manualClock_) manualClock_->Advance(frameStep_);
  world_->Frame();
  // This frame's presses become the previous frame's, so "pressed this frame" lasts one frame;
  // input gathered from here on (the window's events) belongs to the next frame.
  InputState::Current().BeginFrame();
  if (afterFrame_) afterFrame_(*world_);
}

void EngineHost::Steps(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

}  // namespace engine
