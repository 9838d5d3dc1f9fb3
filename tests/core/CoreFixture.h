#pragma once
#include <gtest/gtest.h>

#include <optional>

// A headless game session with the recording audio device, a fresh store in a scratch folder,
// and every shared-instance slot of the foundation cleared (a handle from an earlier test's
// world must not resolve in this one).
#include "core/CoinBalanceView.h"
#include "core/CoroutineRunner.h"
#include "core/CurrencyController.h"
#include "core/SoundController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"
#include "engine/host/EngineHost.h"
#include "engine_services/TestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace core_testing {

inline void ClearFoundationSlots() {
  CurrencyController::Instance.reset();
  CoroutineRunner::Instance.reset();
  CoinBalanceView::mainMenu.reset();
  SoundController::instance.reset();
}

// Assembled as the program assembles a headless run (engine::EngineHost on its manual clock:
// the world with physics and audio, the store in the data folder bound to the settings, seed 7),
// with a scratch folder as the data folder and no log file.
class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() : host(std::in_place, Options(folder)), world(host->world()) {
    ClearFoundationSlots();
    engine::Log::SetEnabled(true);
  }
  // The world goes first, while the test's own members are still alive for its callbacks.
  void TearDown() override {
    host.reset();
    ClearFoundationSlots();
    engine::Log::SetEnabled(true);
  }

  void Frames(int n, double step = 1.0 / 60.0) {
    host->SetFrameStep(step);
    host->Steps(n);
  }
  void Seconds(double seconds, double step = 1.0 / 60.0) {
    Frames(static_cast<int>(seconds / step + 0.5), step);
  }

  // What the headless audio device has been given.
  static engine::NullAudioDevice& Device() {
    return *engine::AudioSystem::Current()->deviceAs<engine::NullAudioDevice>();
  }

  // Log lines written since `seq`.
  static std::vector<engine::LogLine> LinesSince(std::uint64_t seq) {
    return engine::Log::Capture().Since(seq).lines;
  }

  engine::testing::ScratchFolder folder;
  std::optional<engine::EngineHost> host;
  engine::World& world;

 private:
  static engine::HostOptions Options(const engine::testing::ScratchFolder& folder) {
    engine::Log::SetConsoleEnabled(false);
    engine::HostOptions options;
    options.dataDir = folder.Path().string();
    options.seed = 7;
    options.openLogFile = false;
    return options;
  }
};

}  // namespace core_testing
