// A daily prize claimed through the menu survives the program being killed right after: the
// integrations' total ("MY_REWARD_KEY") was forced to disk, and the paid coins were committed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DriverProcess.h"

namespace {

using app::testing::DriverProcess;
using app::testing::TempFolder;
using Json = nlohmann::json;

int Stored(DriverProcess& driver, const char* key) {
  const Json answer = driver.Send({{"cmd", "pref"}, {"key", key}});
  return answer.value("exists", false) ? answer["value"].get<int>() : -1;
}

TEST(RewardClaimKillTest, TheClaimedPrizeSurvivesAKillRightAfterTheClaim) {
  TempFolder folder;
  {
    DriverProcess driver{folder.path(), {"--scene", "MainMenu"}};
    ASSERT_TRUE(driver.child().started());
    ASSERT_TRUE(driver.Send({{"cmd", "click"}, {"name", "DailyReward"}}).value("ok", false));
    ASSERT_TRUE(driver.Send({{"cmd", "frames"}, {"n", 1}}).value("ok", false));
    ASSERT_TRUE(driver.Send({{"cmd", "click"}, {"name", "ClaimDaily"}}).value("ok", false))
        << driver.lastRaw();
    driver.child().Kill();
    driver.child().Wait();
  }
  DriverProcess again{folder.path(), {"--scene", "Demo"}};
  EXPECT_EQ(Stored(again, "MY_REWARD_KEY"), 100);
  EXPECT_EQ(Stored(again, "Coins"), 100);
  again.Send({{"cmd", "quit"}});
}

}  // namespace
