/*
 * Exercises the engine host in-process, without a driver, and the seeded random source on its own.
 * A host binds process-wide services such as the clock, the preference store and the driver
 * commands, which the tests then read through static calls. Since that state is shared, each host
 * lives in a scope that ends before the next one begins. Every host gets a temporary data folder,
 * and the same folder is passed again where something must survive from one host to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "DriverProcess.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace app::testing {
namespace {

engine::HostOptions HeadlessIn(const TempFolder& folder) {
  engine::Log::SetConsoleEnabled(false);
  engine::HostOptions options;
  options.dataDir = folder.path().string();
  options.seed = 42;
  return options;
}

TEST(EngineHostTest, StepsTheManualClockByTheFrameStep) {
  TempFolder folder;
  engine::EngineHost host(HeadlessIn(folder));
  ASSERT_TRUE(host.manualClock());
  ASSERT_TRUE(host.SetFrameStep(0.1));
  host.Steps(30);
  // 30 steps of 0.1 make 3.0 seconds on both clocks.
  EXPECT_EQ(engine::Time::frameCount(), 30u);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 3.0, 1e-9);
  EXPECT_NEAR(engine::Time::time(), 3.0, 1e-4);
  // A refused step must leave the earlier 0.1 in force, so it is read back after each bad value.
  for (double bad : {0.0, -0.1, 2.0, std::nan(""), static_cast<double>(INFINITY)}) {
    EXPECT_FALSE(host.SetFrameStep(bad)) << bad;
    EXPECT_EQ(host.frameStep(), 0.1);
  }
}

TEST(EngineHostTest, BindsTheStoreInTheDataFolderUntilItEnds) {
  TempFolder folder;
  {
    // The inner scope destroys this host before the store is checked and a second host opens the
    // same folder.
    engine::EngineHost host(HeadlessIn(folder));
    EXPECT_TRUE(engine::Prefs::SetInt("Level", 3));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "haulpark.log"));
  }
  EXPECT_EQ(engine::Prefs::Bound(), nullptr) << "no store may stay bound past its host";
  engine::EngineHost again(HeadlessIn(folder));
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 3);
}

TEST(EngineHostTest, OtherLayersAddDriverCommandsToTheRunningHost) {
  auto handler = [](const nlohmann::json&, engine::EngineHost&) {
    return nlohmann::json::object();
  };
  // The same registration is tried before and after a host exists, so the host alone makes the
  // difference.
  EXPECT_FALSE(
      engine::DriverCommands::Register("autopilot", "drives", {{"on", "true or false"}}, handler))
      << "no host runs";
  TempFolder folder;
  engine::EngineHost host(HeadlessIn(folder));
  EXPECT_TRUE(
      engine::DriverCommands::Register("autopilot", "drives", {{"on", "true or false"}}, handler));
  EXPECT_TRUE(host.driverCommands().Has("autopilot"));
}

TEST(EngineHostTest, TheSeedMakesRandomRunsRepeat) {
  TempFolder folder;
  auto draw = [&] {
    // Each draw builds a new host, which has to seed the generator again; otherwise the second run
    // would carry on the first one's sequence.
    engine::EngineHost host(HeadlessIn(folder));
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) values.push_back(engine::Random::Range(0.0f, 100.0f));
    return values;
  };
  EXPECT_EQ(draw(), draw());
  EXPECT_EQ(engine::Random::CurrentSeed(), 42u);
}

TEST(RandomTest, RangesKeepTheirBounds) {
  engine::Random::Seed(7);
  // The range holds five values, -2 to 2. With a fixed seed and 2000 draws, missing either end
  // would point to a wrong bound, not to bad luck.
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3) << "the upper end of an integer range is excluded";
    sawMin |= v == -2;
    sawMaxMinusOne |= v == 2;
    const float f = engine::Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const float u = engine::Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // Empty and reversed ranges give their lower end; the widest range works.
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  EXPECT_EQ(engine::Random::Range(3.0f, 3.0f), 3.0f);
  // The width INT_MAX - INT_MIN does not fit in an int, so the call only has to return; any result
  // would be in range.
  engine::Random::Range(INT_MIN, INT_MAX);
}

}  // namespace
}  // namespace app::testing
