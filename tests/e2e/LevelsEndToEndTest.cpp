// Every level played to its end by the autopilot, in the headless driver as a player plays it:
// from a fresh data folder with the level stored, "GamePlay" loaded, the autopilot switched on
// with no target (it follows the current marker through the stages), until the level-complete
// panel shows its next button. Then the next level is open and the balance holds the coins
// picked up and the bonus, rounded up to whole steps of 50 as the panel counts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DriverProcess.h"

namespace {

using app::testing::DriverProcess;
using app::testing::TempFolder;
using Json = nlohmann::json;

constexpr int kLevels = 20;
constexpr double kLevelTimeout = 400;  // game seconds; the longest level takes about 120

Json LevelTable() {
  std::ifstream in(std::filesystem::path(HAULPARK_SOURCE_DIR) / "data" / "levels.json");
  return Json::parse(in);
}

int RoundedBonus(int bonus) {
  return (bonus + 49) / 50 * 50;
}

class LevelEndToEndTest : public ::testing::TestWithParam<int> {
 protected:
  Json Send(const Json& command) {
    Json answer = driver_.Send(command);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
        << command.dump() << " -> " << driver_.lastRaw() << "\n"
        << driver_.Stderr();
    return answer;
  }
  int StoredInt(const char* key) {
    const Json answer = Send({{"cmd", "pref"}, {"key", key}});
    return answer.value("exists", false) ? answer["value"].get<int>() : 0;
  }

  TempFolder folder_;
  DriverProcess driver_{folder_.path(), {"--scene", "Demo", "--seed", "11"}};
};

TEST_P(LevelEndToEndTest, TheAutopilotCompletesTheLevel) {
  const int level = GetParam();
  ASSERT_TRUE(driver_.child().started());
  const int bonus = LevelTable()["levels"][level - 1]["bonus"].get<int>();
  Send({{"cmd", "pref_set"}, {"key", "Level"}, {"type", "int"}, {"value", level}});
  Send({{"cmd", "pref_set"}, {"key", "UnlockedLevel"}, {"type", "int"}, {"value", level}});
  const int balance = StoredInt("Coins");
  // One fixed physics step per frame: the same simulation in fewer frames.
  Send({{"cmd", "step"}, {"seconds", 0.02}});
  Send({{"cmd", "load"}, {"scene", "GamePlay"}});
  Send({{"cmd", "advance"}, {"seconds", 0.5}});
  const Json pilot = Send({{"cmd", "autopilot"}, {"on", true}});
  ASSERT_TRUE(pilot.value("on", false)) << pilot.dump();

  const Json done =
      Send({{"cmd", "wait"}, {"name", "levelCompleteDialog"}, {"timeout", kLevelTimeout}});
  ASSERT_TRUE(done.value("ok", false)) << "level " << level << " not completed";
  Send({{"cmd", "wait"}, {"name", "NextBtn"}, {"timeout", 30}});
  EXPECT_TRUE(Send({{"cmd", "find"}, {"name", "NextBtn"}}).value("active", false));

  EXPECT_EQ(StoredInt("UnlockedLevel"), level + 1);
  const Json collected = Send({{"cmd", "find"}, {"name", "coinCollectText"}});
  const int coins = std::stoi(collected.value("text", std::string("0")));
  EXPECT_GE(coins, 0);
  EXPECT_EQ(StoredInt("Coins"), balance + coins + RoundedBonus(bonus)) << "coins " << coins;
  Send({{"cmd", "quit"}});
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelEndToEndTest, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
