#pragma once
// A headless world on the manual clock, advanced by a fixed frame step.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "platform/engine/Log.h"

namespace engine::testing {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() : worldStorage(std::in_place, clock), world(*worldStorage) {
    Log::SetConsoleEnabled(false);
  }
  // The world goes first, while the test's own members are still alive for its callbacks.
  void TearDown() override { worldStorage.reset(); }

  void Frames(int n, double step = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(step);
      world.Frame();
    }
  }
  void Seconds(double seconds, double step = 1.0 / 60.0) {
    Frames(static_cast<int>(seconds / step + 0.5), step);
  }

  ManualClock clock;
  std::optional<World> worldStorage;
  World& world;
};

}  // namespace engine::testing
