#pragma once
// A headless world with the recording audio device, a fresh store in a scratch folder, and every
// shared-instance slot of the foundation cleared (a handle from an earlier test's world must not
// resolve in this one).
#include "core/CoinBalanceView.h"
#include "core/CoroutineRunner.h"
#include "core/CurrencyController.h"
#include "core/SoundController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine_core/WorldFixture.h"
#include "engine_services/TestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqliteStore.h"

namespace core_testing {

inline void ClearFoundationSlots() {
  CurrencyController::Instance.reset();
  CoroutineRunner::Instance.reset();
  CoinBalanceView::mainMenu.reset();
  SoundController::instance.reset();
}

class CoreFixture : public engine::testing::WorldFixture {
 protected:
  CoreFixture() {
    ClearFoundationSlots();
    store.Open(folder.File("prefs.sqlite"));
    engine::Prefs::Bind(&store);
    engine::Log::SetEnabled(true);
    world.AddSystem<engine::AudioSystem>();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::Prefs::Bind(nullptr);
    ClearFoundationSlots();
    engine::Log::SetEnabled(true);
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
  engine::SqliteStore store;
};

}  // namespace core_testing
