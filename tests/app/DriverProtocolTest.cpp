#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

// A driver on the demo scene with a fresh data folder.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.child().started()); }

  Json Ok(const Json& command) {
    Json answer = driver.Send(command);
    EXPECT_TRUE(answer.is_object()) << command << " -> " << driver.lastRaw() << "\n"
                                    << driver.Stderr();
    EXPECT_EQ(answer.value("ok", false), true) << command << " -> " << answer;
    return answer;
  }
  std::string Error(const Json& command) {
    Json answer = driver.Send(command);
    EXPECT_EQ(answer.value("ok", true), false) << command << " -> " << answer;
    EXPECT_TRUE(answer.contains("error") && answer["error"].is_string()) << answer;
    return answer.value("error", std::string());
  }
  long long Frame() { return Ok({{"cmd", "time"}})["frame"].get<long long>(); }

  TempFolder folder;
  DriverProcess driver{folder.path()};
};

TEST_F(DriverTest, EveryCommandAnswersWithItsResults) {
  struct Case {
    Json command;
    std::vector<const char*> keys;
  };
  const std::vector<Case> cases = {
      {{{"cmd", "ping"}}, {"version"}},
      {{{"cmd", "step"}, {"seconds", 0.02}}, {"seconds"}},
      {{{"cmd", "frames"}, {"n", 3}}, {"frame", "game"}},
      {{{"cmd", "advance"}, {"seconds", 0.1}}, {"frame", "game", "frames"}},
      {{{"cmd", "time"}}, {"game", "real", "timeScale", "frame"}},
      {{{"cmd", "scenes"}}, {"scenes"}},
      {{{"cmd", "load"}, {"scene", "Demo"}, {"mode", "single"}}, {"scene"}},
      {{{"cmd", "find"}, {"name", "FallingBox"}},
       {"exists", "active", "position", "rotation", "path"}},
      {{{"cmd", "find"}, {"path", "Demo/Canvas/Title"}},
       {"exists", "active", "position", "rotation", "path"}},
      {{{"cmd", "find"}, {"text", "start"}}, {"exists", "active", "position", "rotation", "path"}},
      {{{"cmd", "ui"}}, {"elements"}},
      {{{"cmd", "click"}, {"text", "Start"}}, {}},
      {{{"cmd", "slider"}, {"name", "Volume"}, {"value", 0.25}}, {"value"}},
      {{{"cmd", "toggle"}, {"path", "Demo/Canvas/Sound"}, {"on", false}}, {"on"}},
      {{{"cmd", "dropdown"}, {"name", "Controls"}, {"index", 1}}, {"index"}},
      {{{"cmd", "pref_set"}, {"key", "Coins"}, {"type", "int"}, {"value", 7}}, {}},
      {{{"cmd", "pref"}, {"key", "Coins"}}, {"exists", "type", "value"}},
      {{{"cmd", "log"}, {"since", 0}}, {"lines", "next"}},
      {{{"cmd", "wait"}, {"name", "FallingBox"}, {"timeout", 1}}, {}},
      {{{"cmd", "teleport"}, {"name", "FallingBox"}, {"position", {1, 2, 3}}, {"yaw", 45}}, {}},
      {{{"cmd", "network"}, {"reachable", false}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.dump());
    const Json answer = Ok(c.command);
    for (const char* key : c.keys)
      EXPECT_TRUE(answer.contains(key)) << "no \"" << key << "\" in " << answer;
  }
}

TEST_F(DriverTest, MalformedInputGetsAnErrorAndTheDriverKeepsGoing) {
  const std::vector<std::string> lines = {
      "not json",
      "",
      "   ",
      "{\"cmd\":\"ping\"",  // cut short
      "[1,2]",
      "42",
      "\"ping\"",
      "{}",
      "{\"cmd\":5}",
      "{\"cmd\":\"no_such_command\"}",
      "{\"cmd\":\"ping\"} {\"cmd\":\"ping\"}",                  // two objects on one line
      std::string("{\"cmd\":\"find\",\"name\":\"\xff\xfe\"}"),  // not UTF-8
      "{\"cmd\":\"load\"}",
      "{\"cmd\":\"load\",\"scene\":\"NoSuchScene\"}",
      "{\"cmd\":\"load\",\"scene\":\"Demo\",\"mode\":\"sideways\"}",
      "{\"cmd\":\"frames\",\"n\":-1}",
      "{\"cmd\":\"frames\",\"n\":2.5}",
      "{\"cmd\":\"frames\",\"n\":\"3\"}",
      "{\"cmd\":\"frames\",\"n\":1e12}",
      "{\"cmd\":\"advance\"}",
      "{\"cmd\":\"advance\",\"seconds\":-1}",
      "{\"cmd\":\"step\",\"seconds\":0}",
      "{\"cmd\":\"step\",\"seconds\":5}",
      "{\"cmd\":\"wait\",\"timeout\":1}",
      "{\"cmd\":\"find\"}",
      "{\"cmd\":\"find\",\"name\":\"FallingBox\",\"path\":\"Demo/FallingBox\"}",
      "{\"cmd\":\"find\",\"name\":7}",
      "{\"cmd\":\"click\",\"name\":\"NoSuchButton\"}",
      "{\"cmd\":\"click\",\"name\":\"Title\"}",
      "{\"cmd\":\"slider\",\"name\":\"Volume\"}",
      "{\"cmd\":\"slider\",\"name\":\"StartButton\",\"value\":1}",
      "{\"cmd\":\"toggle\",\"name\":\"Sound\",\"on\":\"yes\"}",
      "{\"cmd\":\"dropdown\",\"name\":\"Controls\",\"index\":-1}",
      "{\"cmd\":\"dropdown\",\"name\":\"Controls\",\"index\":3}",
      "{\"cmd\":\"pref\"}",
      "{\"cmd\":\"pref_set\",\"key\":\"K\",\"type\":\"int\",\"value\":3000000000}",
      "{\"cmd\":\"pref_set\",\"key\":\"K\",\"type\":\"int\",\"value\":1.5}",
      "{\"cmd\":\"pref_set\",\"key\":\"K\",\"type\":\"int\",\"value\":\"1\"}",
      "{\"cmd\":\"pref_set\",\"key\":\"K\",\"type\":\"float\",\"value\":1e300}",
      "{\"cmd\":\"pref_set\",\"key\":\"K\",\"type\":\"string\",\"value\":5}",
      "{\"cmd\":\"pref_set\",\"key\":\"K\",\"type\":\"bool\",\"value\":true}",
      "{\"cmd\":\"pref_set\",\"key\":\"K\",\"type\":\"int\"}",
      "{\"cmd\":\"pref_set\",\"key\":\"\",\"type\":\"int\",\"value\":1}",
      "{\"cmd\":\"log\",\"since\":-4}",
      "{\"cmd\":\"teleport\",\"name\":\"FallingBox\"}",
      "{\"cmd\":\"teleport\",\"name\":\"FallingBox\",\"position\":[1,2]}",
      "{\"cmd\":\"teleport\",\"name\":\"FallingBox\",\"position\":[1,\"2\",3]}",
      "{\"cmd\":\"teleport\",\"name\":\"NoSuchObject\",\"position\":[1,2,3]}",
      "{\"cmd\":\"teleport\",\"text\":\"Start\",\"position\":[1,2,3]}",
      "{\"cmd\":\"network\",\"reachable\":1}",
  };
  const long long frameBefore = Frame();
  int id = 0;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const Json answer = driver.SendLine(line);
    ASSERT_TRUE(answer.is_object()) << "no answer line (or not JSON): " << driver.lastRaw() << "\n"
                                    << driver.Stderr();
    EXPECT_EQ(answer.value("ok", true), false) << answer;
    ASSERT_TRUE(answer.contains("error") && answer["error"].is_string()) << answer;
    EXPECT_FALSE(answer["error"].get<std::string>().empty());
    // Still there, and still in step: the next answer belongs to the next command.
    EXPECT_EQ(Ok({{"cmd", "ping"}, {"id", ++id}})["id"], id);
  }
  // Refused commands change nothing.
  EXPECT_EQ(Frame(), frameBefore);
  EXPECT_FALSE(Ok({{"cmd", "pref"}, {"key", "K"}})["exists"].get<bool>());
}

TEST_F(DriverTest, FramesAdvanceAndStepFollowTheFrameStep) {
  const Json before = Ok({{"cmd", "time"}});
  Ok({{"cmd", "step"}, {"seconds", 0.05}});
  EXPECT_EQ(Ok({{"cmd", "frames"}, {"n", 10}})["frame"], before["frame"].get<long long>() + 10);
  const Json advanced = Ok({{"cmd", "advance"}, {"seconds", 1.0}});
  EXPECT_EQ(advanced["frames"], 20);
  const Json after = Ok({{"cmd", "time"}});
  EXPECT_EQ(after["frame"], before["frame"].get<long long>() + 30);
  EXPECT_NEAR(after["real"].get<double>() - before["real"].get<double>(), 1.5, 1e-6);
  EXPECT_NEAR(after["game"].get<double>() - before["game"].get<double>(), 1.5, 1e-4);
  EXPECT_EQ(after["timeScale"], 1.0);
  EXPECT_EQ(Ok({{"cmd", "frames"}})["frame"], after["frame"].get<long long>() + 1);  // n: 1
}

TEST_F(DriverTest, LoadReplacesOrAddsScenes) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(Ok({{"cmd", "scenes"}})["scenes"].get<Names>(), (Names{"Demo", "Persistent"}));
  Ok({{"cmd", "load"}, {"scene", "Demo"}, {"mode", "additive"}});
  EXPECT_EQ(Ok({{"cmd", "scenes"}})["scenes"].get<Names>(), (Names{"Demo", "Demo", "Persistent"}));
  Ok({{"cmd", "load"}, {"scene", "Demo"}});
  EXPECT_EQ(Ok({{"cmd", "scenes"}})["scenes"].get<Names>(), (Names{"Demo", "Persistent"}));
  // A fresh scene: the status label is back to its first text.
  EXPECT_EQ(Ok({{"cmd", "find"}, {"path", "Demo/Canvas/Status"}})["text"], "Ready");
}

TEST_F(DriverTest, FindReportsPlacementActivityAndAbsence) {
  const Json box = Ok({{"cmd", "find"}, {"name", "FallingBox"}});
  EXPECT_TRUE(box["exists"].get<bool>());
  EXPECT_EQ(box["path"], "Demo/FallingBox");
  ASSERT_EQ(box["position"].size(), 3u);
  EXPECT_EQ(box["rotation"].size(), 3u);

  const Json banner = Ok({{"cmd", "find"}, {"path", "Demo/Canvas/Banner"}});
  EXPECT_TRUE(banner["exists"].get<bool>());
  EXPECT_FALSE(banner["active"].get<bool>());

  const Json label = Ok({{"cmd", "find"}, {"text", "  haulpark DEMO "}});
  EXPECT_EQ(label["path"], "Demo/Canvas/Title");

  for (const Json& command : {Json{{"cmd", "find"}, {"name", "Nothing"}},
                              Json{{"cmd", "find"}, {"path", "Demo/Canvas/Nothing"}},
                              Json{{"cmd", "find"}, {"path", "Elsewhere/Canvas"}},
                              Json{{"cmd", "find"}, {"text", "Drive safely"}}}) {  // inactive
    SCOPED_TRACE(command.dump());
    EXPECT_FALSE(Ok(command)["exists"].get<bool>());
  }
}

TEST_F(DriverTest, WaitRunsFramesUntilTheTargetShowsOrTimesOut) {
  Ok({{"cmd", "step"}, {"seconds", 0.1}});
  const long long start = Frame();
  EXPECT_NE(Error({{"cmd", "wait"}, {"text", "drive safely"}, {"timeout", 0.5}}).find("timed out"),
            std::string::npos);
  EXPECT_EQ(Frame(), start + 5);
  // The banner shows two seconds after the scene started.
  const Json shown = Ok({{"cmd", "wait"}, {"path", "Demo/Canvas/Banner"}, {"timeout", 5}});
  EXPECT_GT(shown["frames"].get<long long>(), 0);
  EXPECT_TRUE(Ok({{"cmd", "find"}, {"text", "Drive safely"}})["active"].get<bool>());
  EXPECT_EQ(Ok({{"cmd", "wait"}, {"text", "Drive safely"}, {"timeout", 1}})["frames"], 0);
}

TEST_F(DriverTest, ClickPressesReachableButtonsAndRefusesTheOthers) {
  const long long since = Ok({{"cmd", "log"}})["next"].get<long long>();
  Ok({{"cmd", "click"}, {"text", "  START "}});
  EXPECT_EQ(Ok({{"cmd", "find"}, {"path", "Demo/Canvas/Status"}})["text"], "Started");
  const Json log = Ok({{"cmd", "log"}, {"since", since}});
  bool pressed = false;
  for (const Json& line : log["lines"]) {
    EXPECT_GE(line["seq"].get<long long>(), since);
    EXPECT_TRUE(line["level"] == "info" || line["level"] == "error");
    pressed |= line["text"] == "Demo start pressed";
  }
  EXPECT_TRUE(pressed) << log;
  EXPECT_TRUE(Ok({{"cmd", "log"}, {"since", log["next"]}})["lines"].empty());

  EXPECT_NE(Error({{"cmd", "click"}, {"name", "LockedButton"}}).find("not interactable"),
            std::string::npos);
  EXPECT_NE(Error({{"cmd", "click"}, {"text", "Nothing like this"}}).find("no object"),
            std::string::npos);
}

TEST_F(DriverTest, WidgetsTakeValuesAsAPersonSetsThem) {
  EXPECT_EQ(Ok({{"cmd", "slider"}, {"name", "Volume"}, {"value", 0.75}})["value"], 0.75);
  EXPECT_EQ(Ok({{"cmd", "slider"}, {"name", "Volume"}, {"value", 3}})["value"], 1.0);  // clamped
  EXPECT_FALSE(Ok({{"cmd", "toggle"}, {"name", "Sound"}, {"on", false}})["on"].get<bool>());
  EXPECT_FALSE(
      Ok({{"cmd", "toggle"}, {"name", "Sound"}, {"on", false}})["on"].get<bool>());  // stays
  EXPECT_TRUE(Ok({{"cmd", "toggle"}, {"name", "Sound"}, {"on", true}})["on"].get<bool>());
  const Json chosen = Ok({{"cmd", "dropdown"}, {"name", "Controls"}, {"index", 2}});
  EXPECT_EQ(chosen["index"], 2);
  EXPECT_EQ(chosen["text"], "Wheel");

  // The interface lists what a person sees, with values.
  const Json ui = Ok({{"cmd", "ui"}});
  std::map<std::string, Json> byPath;
  for (const Json& e : ui["elements"]) byPath[e["path"]] = e;
  ASSERT_TRUE(byPath.count("Demo/Canvas/Volume"));
  EXPECT_EQ(byPath["Demo/Canvas/Volume"]["type"], "slider");
  EXPECT_EQ(byPath["Demo/Canvas/Volume"]["value"], 1.0);
  EXPECT_EQ(byPath["Demo/Canvas/Sound"]["value"], true);
  EXPECT_EQ(byPath["Demo/Canvas/Controls"]["value"], 2);
  EXPECT_EQ(byPath["Demo/Canvas/StartButton"]["text"], "Start");
  EXPECT_TRUE(byPath["Demo/Canvas/StartButton"]["interactable"].get<bool>());
  EXPECT_FALSE(byPath["Demo/Canvas/LockedButton"]["interactable"].get<bool>());
  EXPECT_FALSE(byPath.count("Demo/Canvas/Banner")) << "inactive elements are not shown";
  EXPECT_FALSE(byPath.count("Demo/FallingBox")) << "only interface elements";
}

TEST_F(DriverTest, PrefsKeepTheirTypes) {
  struct Case {
    const char* type;
    Json value;
  };
  const std::vector<Case> cases = {{"int", -2147483648LL}, {"int", 2147483647},
                                   {"float", 0.1},         {"float", -3.5},
                                   {"string", ""},         {"string", "Grüße \"quoted\"\n"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    const std::string key = "key" + std::to_string(n++);
    Ok({{"cmd", "pref_set"}, {"key", key}, {"type", c.type}, {"value", c.value}});
    const Json read = Ok({{"cmd", "pref"}, {"key", key}});
    EXPECT_TRUE(read["exists"].get<bool>());
    EXPECT_EQ(read["type"], c.type);
    if (c.value.is_number_float())
      EXPECT_NEAR(read["value"].get<double>(), c.value.get<double>(), 1e-7);
    else
      EXPECT_EQ(read["value"], c.value);
  }
  // A key written with another type takes that type.
  Ok({{"cmd", "pref_set"}, {"key", "key0"}, {"type", "string"}, {"value", "now text"}});
  EXPECT_EQ(Ok({{"cmd", "pref"}, {"key", "key0"}})["type"], "string");
  const Json absent = Ok({{"cmd", "pref"}, {"key", "never written"}});
  EXPECT_FALSE(absent["exists"].get<bool>());
}

TEST_F(DriverTest, TeleportPlacesAndTurnsTheObject) {
  Ok({{"cmd", "teleport"}, {"path", "Demo/FallingBox"}, {"position", {4, 5, -6}}, {"yaw", 90}});
  const Json box = Ok({{"cmd", "find"}, {"name", "FallingBox"}});
  EXPECT_EQ(box["position"], Json::array({4.0, 5.0, -6.0}));
  EXPECT_NEAR(box["rotation"][1].get<double>(), 90.0, 1e-3);
}

TEST_F(DriverTest, NetworkSwitchesReachability) {
  EXPECT_FALSE(Ok({{"cmd", "network"}, {"reachable", false}})["reachable"].get<bool>());
  EXPECT_TRUE(Ok({{"cmd", "network"}, {"reachable", true}})["reachable"].get<bool>());
}

TEST_F(DriverTest, QuitAnswersThenEndsWithNothingElseOnStdout) {
  Ok({{"cmd", "frames"}, {"n", 5}});
  Ok({{"cmd", "quit"}});
  EXPECT_FALSE(driver.child().ReadLine().has_value()) << "output after quit";
  EXPECT_EQ(driver.child().Wait(), 0) << driver.Stderr();
}

TEST_F(DriverTest, EndOfInputEndsTheDriver) {
  Ok({{"cmd", "ping"}});
  driver.child().CloseInput();
  EXPECT_FALSE(driver.child().ReadLine().has_value());
  EXPECT_EQ(driver.child().Wait(), 0) << driver.Stderr();
}

}  // namespace
}  // namespace app::testing
