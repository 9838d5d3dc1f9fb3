#pragma once
// A headless world with a fresh store in a scratch folder, and every shared-instance slot of
// the foundation cleared (a handle from an earlier test's world must not resolve in this one).
#include "core/CoinBalanceView.h"
#include "core/CoroutineRunner.h"
#include "core/CurrencyController.h"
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
}

class CoreFixture : public engine::testing::WorldFixture {
 protected:
  CoreFixture() {
    ClearFoundationSlots();
    store.Open(folder.File("prefs.sqlite"));
    engine::Prefs::Bind(&store);
    engine::Log::SetEnabled(true);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::Prefs::Bind(nullptr);
    ClearFoundationSlots();
    engine::Log::SetEnabled(true);
  }

  // Log lines written since `seq`.
  static std::vector<engine::LogLine> LinesSince(std::uint64_t seq) {
    return engine::Log::Capture().Since(seq).lines;
  }

  engine::testing::ScratchFolder folder;
  engine::SqliteStore store;
};

}  // namespace core_testing
