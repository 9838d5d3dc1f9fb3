// Input given through the driver as a player gives it: pointers on the interface, keys, the
// gamepad and the tilt, reaching the game through the same routing the window uses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

// Each test gets its own driver process and data folder from DriverSessionTest, so no pointer, key
// or pad state carries from one test to the next.
class DriverInputTest : public DriverSessionTest {
 protected:
  // Throws when the answer has no text, as a null JSON value does not convert to a string; the
  // test then fails.
  std::string Status() { return Ok(R"({"cmd":"find","path":"Demo/Canvas/Status"})")["text"]; }
};

// The outcome is read from the status label, not from the pointer answers.
TEST_F(DriverInputTest, PointersPressButtonsWhenLetGoOverThem) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool pressed;
  };
  const std::vector<Case> cases = {
      {"mouse tap by text", {R"({"cmd":"pointer","action":"tap","text":"Start"})"}, true},
      {"finger tap at a point",
       {R"({"cmd":"pointer","action":"tap","finger":0,"at":[340,740]})"},
       true},
      {"held over frames, let go over it",
       {R"({"cmd":"pointer","action":"hold","name":"StartButton","seconds":0.5})"},
       true},
      {"down, moved off, let go elsewhere",
       {R"({"cmd":"pointer","action":"down","name":"StartButton"})", R"({"cmd":"frames","n":2})",
        R"({"cmd":"pointer","action":"move","at":[960,900]})",
        R"({"cmd":"pointer","action":"up"})"},
       false},
      {"a button under a cover",
       {R"({"cmd":"pointer","action":"tap","name":"HintButton"})"},
       false},
      {"a locked button", {R"({"cmd":"pointer","action":"tap","name":"LockedButton"})"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reload puts the label back to its first text. Without it the "Started" of the first case
    // would still stand when the cases that expect no press are checked.
    Ok(R"({"cmd":"load","scene":"Demo"})");
    // Each line must be accepted, even where no press follows: a tap on a locked or covered button
    // is valid input without effect.
    for (const std::string& line : c.lines) Ok(line);
    EXPECT_EQ(Status() == "Started", c.pressed);
  }
  // The label says nothing about the hint button, so its press is looked for in the log of all
  // cases together.
  const Json log = Ok(R"({"cmd":"log"})");
  for (const Json& line : log["lines"])
    EXPECT_NE(line["text"], "Demo hint pressed through its cover");
}

TEST_F(DriverInputTest, APointerDragsASliderAndHoldsItsStateAcrossCommands) {
  // No finger is given, here or in the later lines, so all three actions belong to the same
  // pointer.
  const Json down = Ok(R"({"cmd":"pointer","action":"down","at":[140,460]})");
  EXPECT_TRUE(down["interface"].get<bool>());
  EXPECT_TRUE(down["down"].get<bool>());
  // Frames run between the actions to show that the pointer stays down while other commands are
  // handled.
  Ok(R"({"cmd":"frames","n":3})");
  Ok(R"({"cmd":"pointer","action":"move","at":[440,460]})");
  const Json up = Ok(R"({"cmd":"pointer","action":"up"})");
  EXPECT_FALSE(up["down"].get<bool>());
  // The up command carries no point, so the answer must repeat the last move.
  EXPECT_EQ(up["at"], Json::parse("[440.0,460.0]")) << "let go where it was moved to";
  const Json ui = Ok(R"({"cmd":"ui"})");
  std::map<std::string, Json> byPath;
  for (const Json& e : ui["elements"]) byPath[e["path"]] = e;
  EXPECT_NEAR(byPath["Demo/Canvas/Volume"]["value"].get<double>(), 0.75, 1e-3);
}

TEST_F(DriverInputTest, BadInputIsRefusedAndChangesNothing) {
  const std::vector<std::string> lines = {
      R"({"cmd":"pointer","action":"up"})",  // not down
      R"({"cmd":"pointer","action":"move","finger":1,"at":[1,1]})",
      R"({"cmd":"pointer","action":"tap"})",
      R"({"cmd":"pointer","action":"poke","at":[1,1]})",
      R"({"cmd":"pointer","action":"tap","at":[1]})",
      R"({"cmd":"pointer","action":"tap","name":"FallingBox"})",  // not on the screen
      R"({"cmd":"pointer","action":"tap","at":[1,1],"name":"Volume"})",
      R"({"cmd":"pointer","action":"hold","at":[1,1]})",
      R"({"cmd":"pointer","action":"tap","at":[1,1],"finger":10})",
      R"({"cmd":"key","key":"f13","action":"press"})",
      R"({"cmd":"key","key":"up","action":"tap"})",
      R"({"cmd":"gamepad","buttons":{"z":true}})",
      R"({"cmd":"gamepad","axes":{"left_x":2}})",
      R"({"cmd":"gamepad","axes":{"trigger_left":-0.5}})",
      R"({"cmd":"tilt","lean":3})",
      R"({"cmd":"tilt"})",
  };
  // Taken before the bad lines, to show afterwards that none of them ran a frame.
  const Json before = Ok(R"({"cmd":"time"})");
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(Error(line).empty());
  }
  EXPECT_EQ(Ok(R"({"cmd":"time"})")["frame"], before["frame"]);
  // A gamepad command without fields only reads the state. The refused gamepad lines above must
  // not have connected one.
  EXPECT_FALSE(Ok(R"({"cmd":"gamepad"})")["connected"].get<bool>());
  EXPECT_NE(Error(R"({"cmd":"key","key":"f13","action":"press"})").find("space"), std::string::npos)
      << "the answer lists the key names";
}

// The truck of level 1, driven through the on-screen pedals, the keyboard and the gamepad.
class DrivingInputTest : public DriverInputTest {
 protected:
  // The step of 0.02 is set first, so one second of advance is 50 frames. The scene then runs for
  // a second before anything is measured.
  void SetUp() override {
    DriverInputTest::SetUp();
    Ok(R"({"cmd":"step","seconds":0.02})");
    Ok(R"({"cmd":"load","scene":"GamePlay"})");
    Ok(R"({"cmd":"advance","seconds":1})");
  }
  std::vector<double> TruckPosition() {
    return Ok(R"({"cmd":"find","name":"truck"})")["position"].get<std::vector<double>>();
  }
  // Gives the straight distance on the ground between start and end, leaving out the height: from
  // [0,1,0] to [3,2,4] is 5. Pass 0 for afterSeconds when the line runs frames itself, as hold and
  // advance do.
  double Travelled(const std::string& line, double afterSeconds) {
    const std::vector<double> from = TruckPosition();
    Ok(line);
    if (afterSeconds > 0) Ok(R"({"cmd":"advance","seconds":)" + std::to_string(afterSeconds) + "}");
    const std::vector<double> to = TruckPosition();
    return std::hypot(to[0] - from[0], to[2] - from[2]);
  }
};

TEST_F(DrivingInputTest, HoldingTheOnScreenGasPedalDrivesTheTruck) {
  EXPECT_GT(Travelled(R"({"cmd":"pointer","action":"hold","name":"raceBtn","seconds":2})", 0), 2.0)
      << "the mouse on the pedal";
  // Brings the truck to a stop, or its remaining speed would count towards the distance of the
  // next pedal.
  Ok(R"({"cmd":"key","key":"space","action":"hold","seconds":3})");
  EXPECT_GT(
      Travelled(R"({"cmd":"pointer","action":"hold","finger":0,"name":"raceBtn","seconds":2})", 0),
      2.0)
      << "a finger on the pedal";
  Ok(R"({"cmd":"key","key":"space","action":"hold","seconds":3})");
  // Also shows that the finger's hold ended with its command and left no pedal pressed.
  EXPECT_LT(Travelled(R"({"cmd":"advance","seconds":1})", 0), 0.5) << "let go, it stays";
}

TEST_F(DrivingInputTest, TheKeyboardAndTheGamepadDriveTheTruck) {
  // The baseline for the distances below: without it, a truck rolling by itself could pass for a
  // driven one.
  EXPECT_LT(Travelled(R"({"cmd":"advance","seconds":2})", 0), 0.2) << "it stands without input";
  // Unlike hold, down runs no time of its own; the key stays pressed until the up command, through
  // the advance in between.
  const Json held = Ok(R"({"cmd":"key","key":"w","action":"down"})");
  EXPECT_TRUE(held["down"].get<bool>());
  EXPECT_GT(Travelled(R"({"cmd":"advance","seconds":2})", 0), 2.0) << "W held accelerates";
  Ok(R"({"cmd":"key","key":"w","action":"up"})");
  Ok(R"({"cmd":"key","key":"space","action":"hold","seconds":3})");  // handbrake to a stop
  EXPECT_LT(Travelled(R"({"cmd":"advance","seconds":1})", 0), 0.5);

  EXPECT_GT(Travelled(R"({"cmd":"key","key":"Up","action":"hold","seconds":2})", 0), 2.0);
  Ok(R"({"cmd":"key","key":"space","action":"hold","seconds":3})");

  // Setting one axis is enough to connect the pad, and the trigger keeps its value during the
  // advance that follows.
  const Json pad = Ok(R"({"cmd":"gamepad","axes":{"trigger_right":1}})");
  EXPECT_TRUE(pad["connected"].get<bool>());
  EXPECT_GT(Travelled(R"({"cmd":"advance","seconds":2})", 0), 2.0) << "the right trigger";
  // Release is applied before the buttons of the same command: the trigger is back at 0 while
  // south is pressed.
  const Json released = Ok(R"({"cmd":"gamepad","release":true,"buttons":{"south":true}})");
  EXPECT_EQ(released["axes"]["trigger_right"], 0.0);
  EXPECT_TRUE(released["buttons"]["south"].get<bool>());
}

}  // namespace
}  // namespace app::testing
