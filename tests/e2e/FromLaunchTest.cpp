// The whole game from launch, through the driver as a player goes through it: a fresh install
// passes the start-up screens, accepts the privacy policy, takes truck 0 to level 1, lets the
// autopilot play it, goes home and finds level 2 open and the balance grown; the next launch
// goes to the main menu without asking about privacy again.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/DriverProcess.h"

namespace {

using app::testing::DriverProcess;
using app::testing::TempFolder;
using Json = nlohmann::json;

class FromLaunchTest : public ::testing::Test {
 protected:
  Json Send(DriverProcess& driver, const Json& command) {
    Json answer = driver.Send(command);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
        << command.dump() << " -> " << driver.lastRaw() << "\n"
        << driver.Stderr();
    return answer;
  }
  static Json Find(DriverProcess& driver, const Json& selector) {
    Json command = selector;
    command["cmd"] = "find";
    return driver.Send(command);
  }
  int StoredInt(DriverProcess& driver, const char* key) {
    const Json answer = Send(driver, {{"cmd", "pref"}, {"key", key}});
    return answer.value("exists", false) ? answer["value"].get<int>() : 0;
  }
  // The start-up waits for the web-view warm-up, which answers from another thread in wall
  // time while the driver's frames run as fast as they can: waits of the start-up screens may
  // take some wall time too.
  void WaitThroughStartup(DriverProcess& driver, const Json& selector) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Json command = selector;
    command["cmd"] = "wait";
    command["timeout"] = 30;
    while (std::chrono::steady_clock::now() < deadline) {
      if (driver.Send(command).value("ok", false)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "never reached " << selector.dump() << "\n" << driver.Stderr();
  }
  // Changing views and starting a level are interstitial moments: the ad's loading screen for
  // 2 s, then the test ad, which the driver's network closes at once. While the ads have not
  // started yet (the backend answers the start-up chain from its own thread, in wall time),
  // the moment shows the cross-promotion panel instead, which the player closes.
  void PastTheAdMoment(DriverProcess& driver) {
    Send(driver, {{"cmd", "advance"}, {"seconds", 2.5}});
    const char* close = "Persistent/AdsController/CPInterstitial/Close";
    if (Find(driver, {{"path", close}}).value("active", false))
      Send(driver, {{"cmd", "click"}, {"path", close}});
  }
  void ExpectNoErrorLines(DriverProcess& driver) {
    const Json log = Send(driver, {{"cmd", "log"}, {"since", 0}});
    for (const Json& line : log["lines"])
      EXPECT_NE(line["level"], "error") << line["text"].get<std::string>();
  }

  TempFolder folder_;
};

TEST_F(FromLaunchTest, AFreshInstallPlaysLevelOneFromTheMenusAndComesBackHome) {
  DriverProcess driver{folder_.path(), {"--seed", "11"}};
  ASSERT_TRUE(driver.child().started());
  WaitThroughStartup(driver, {{"text", "ACCEPT"}});
  Send(driver, {{"cmd", "click"}, {"text", "ACCEPT"}});
  Send(driver, {{"cmd", "wait"}, {"text", "PLAY"}, {"timeout", 5}});
  EXPECT_EQ(Find(driver, {{"path", "MainMenu/MenuCanvas/mainMenu/balance/coinsText"}})["text"],
            "0");
  Send(driver, {{"cmd", "click"}, {"text", "PLAY"}});
  PastTheAdMoment(driver);
  EXPECT_EQ(Find(driver, {{"name", "price"}})["text"], "owned");
  Send(driver, {{"cmd", "click"}, {"text", "DRIVE"}});
  EXPECT_EQ(StoredInt(driver, "Vehicle"), 0);
  EXPECT_FALSE(Find(driver, {{"name", "Level2"}}).value("interactable", true));
  Send(driver, {{"cmd", "click"}, {"name", "Level1"}});
  PastTheAdMoment(driver);
  EXPECT_EQ(Send(driver, {{"cmd", "scenes"}})["active"], "GamePlay");
  EXPECT_EQ(StoredInt(driver, "Level"), 1);

  Send(driver, {{"cmd", "step"}, {"seconds", 0.02}});
  Send(driver, {{"cmd", "autopilot"}, {"on", true}});
  Send(driver, {{"cmd", "wait"}, {"name", "levelCompleteDialog"}, {"timeout", 300}});
  Send(driver, {{"cmd", "wait"},
                {"path", "GameControl/GameUI/levelCompleteDialog/HomeBtn"},
                {"timeout", 30}});
  const int balance = StoredInt(driver, "Coins");
  EXPECT_GT(balance, 0);
  EXPECT_EQ(StoredInt(driver, "UnlockedLevel"), 2);
  Send(driver, {{"cmd", "click"}, {"path", "GameControl/GameUI/levelCompleteDialog/HomeBtn"}});
  Send(driver, {{"cmd", "wait"}, {"text", "PLAY"}, {"timeout", 10}});
  EXPECT_EQ(Find(driver, {{"path", "MainMenu/MenuCanvas/mainMenu/balance/coinsText"}})["text"],
            std::to_string(balance));
  Send(driver, {{"cmd", "click"}, {"text", "PLAY"}});
  PastTheAdMoment(driver);
  Send(driver, {{"cmd", "click"}, {"text", "DRIVE"}});
  EXPECT_TRUE(Find(driver, {{"name", "Level2"}}).value("interactable", false));
  EXPECT_FALSE(Find(driver, {{"name", "Level3"}}).value("interactable", true));
  ExpectNoErrorLines(driver);
  Send(driver, {{"cmd", "quit"}});
  EXPECT_EQ(driver.child().Wait(), 0);

  // The next launch: no privacy question.
  DriverProcess again{folder_.path(), {"--seed", "12"}};
  WaitThroughStartup(again, {{"name", "Splash"}});
  Send(again, {{"cmd", "advance"}, {"seconds", 1.9}});
  EXPECT_FALSE(Find(again, {{"name", "PrivacyPanel"}}).value("active", true));
  Send(again, {{"cmd", "wait"}, {"text", "PLAY"}, {"timeout", 1}});
  EXPECT_EQ(Find(again, {{"path", "MainMenu/MenuCanvas/mainMenu/balance/coinsText"}})["text"],
            std::to_string(balance));
  ExpectNoErrorLines(again);
  Send(again, {{"cmd", "quit"}});
}

}  // namespace
