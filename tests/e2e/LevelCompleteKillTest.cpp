// A won level's coins and the next level's unlock are stored when the level-complete panel
// opens: a kill at any moment of the count that follows leaves what the whole count leaves.
#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/DriverProcess.h"

namespace {

using app::testing::DriverProcess;
using app::testing::TempFolder;
using Json = nlohmann::json;

constexpr int kLevel = 2;

struct Progress {
  int coins = 0;
  int unlockedLevel = 0;
  bool operator==(const Progress&) const = default;
};

void PrintTo(const Progress& p, std::ostream* out) {
  *out << "coins " << p.coins << ", unlocked level " << p.unlockedLevel;
}

class LevelCompleteKillTest : public ::testing::Test {
 protected:
  // Plays the level to its panel; then lets the count run `killAfter` seconds and kills the
  // game, or, without it, lets the count end and quits. Returns what the next start finds.
  Progress Play(std::optional<double> killAfter) {
    TempFolder folder;
    {
      DriverProcess game(folder.path(), {"--scene", "Demo", "--seed", "11"});
      auto send = [&](const Json& command) {
        const Json answer = game.Send(command);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << game.lastRaw();
        return answer;
      };
      send({{"cmd", "pref_set"}, {"key", "Coins"}, {"type", "int"}, {"value", 500}});
      send({{"cmd", "pref_set"}, {"key", "Level"}, {"type", "int"}, {"value", kLevel}});
      send({{"cmd", "pref_set"}, {"key", "UnlockedLevel"}, {"type", "int"}, {"value", kLevel}});
      send({{"cmd", "step"}, {"seconds", 0.02}});
      send({{"cmd", "load"}, {"scene", "GamePlay"}});
      send({{"cmd", "advance"}, {"seconds", 0.5}});
      send({{"cmd", "autopilot"}, {"on", true}});
      send({{"cmd", "wait"}, {"name", "levelCompleteDialog"}, {"timeout", 400}});
      if (killAfter) {
        send({{"cmd", "advance"}, {"seconds", *killAfter}});
        game.child().Kill();
        EXPECT_EQ(game.child().Wait(), 128 + SIGKILL);
      } else {
        send({{"cmd", "wait"}, {"name", "NextBtn"}, {"timeout", 30}});
        send({{"cmd", "quit"}});
        game.child().Wait();
      }
    }
    DriverProcess next(folder.path());
    auto stored = [&](const char* key) {
      const Json answer = next.Send({{"cmd", "pref"}, {"key", key}});
      return answer.value("exists", false) ? answer["value"].get<int>() : 0;
    };
    return Progress{stored("Coins"), stored("UnlockedLevel")};
  }
};

TEST_F(LevelCompleteKillTest, AKillDuringTheCountLosesNoneOfTheReward) {
  const Progress counted = Play(std::nullopt);
  ASSERT_EQ(counted.unlockedLevel, kLevel + 1);
  ASSERT_GT(counted.coins, 500);
  // At the panel's first frame, during the coins, the bonus and the balance count.
  for (double killAfter : {1.0 / 60, 0.3, 1.2, 2.5}) {
    SCOPED_TRACE(killAfter);
    EXPECT_EQ(Play(killAfter), counted);
  }
}

}  // namespace
