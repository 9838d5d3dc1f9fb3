/*
 * Speaks the driver's line protocol as a client would: a test writes one JSON line to the child
 * process, waits for one answer line and checks the parsed result. Ok and Error wrap that exchange
 * for accepted and refused commands, and both return something the test can look into further.
 * Every test has a process and data folder of its own, but the commands within a test share one
 * session, so their order matters. The frame counter serves as the witness in several tests: it
 * shows how much time a command ran, or that a refused one ran none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

// Commands are written as the lines a client sends (cheaper to compile than JSON literals).
// A driver on the demo scene with a fresh data folder.
class DriverTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no command is written to a process
  // that never started.
  void SetUp() override { ASSERT_TRUE(driver.child().started()); }

  // A missing "ok" counts as failure. An answer that is no object, such as the null SendLine gives
  // after a time-out, is reported first; value() then throws on it and ends the test.
  Json Ok(const std::string& line) {
    Json answer = driver.SendLine(line);
    EXPECT_TRUE(answer.is_object()) << line << " -> " << driver.lastRaw() << "\n"
                                    << driver.Stderr();
    EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << driver.lastRaw();
    return answer;
  }
  // The default is true here, the reverse of Ok, so an answer without "ok" does not pass as a
  // refusal.
  std::string Error(const std::string& line) {
    Json answer = driver.SendLine(line);
    EXPECT_EQ(answer.value("ok", true), false) << line << " -> " << driver.lastRaw();
    EXPECT_TRUE(answer.contains("error") && answer["error"].is_string()) << driver.lastRaw();
    return answer.value("error", std::string());
  }
  // Asking for the time runs no frame, so two calls can bracket other commands.
  long long Frame() { return Ok(R"({"cmd":"time"})")["frame"].get<long long>(); }
  // Throws if the key is absent or not a boolean, so a missing flag is never read as false.
  bool Flag(const std::string& line, const char* key) { return Ok(line)[key].get<bool>(); }

  // Must stay declared before driver, which takes its path when constructed. Members are destroyed
  // in reverse, so the process is ended before its folder is removed.
  TempFolder folder;
  DriverProcess driver{folder.path()};
};

// Checks the shape of the answers only; the values have tests of their own further down.
TEST_F(DriverTest, EveryCommandAnswersWithItsResults) {
  struct Case {
    const char* line;
    std::vector<const char*> keys;
  };
  // The cases run in this order in one session: pref can report a type and value only because
  // pref_set wrote Coins just before. An empty key list means that success alone is checked.
  const std::vector<Case> cases = {
      {R"({"cmd":"ping"})", {"version"}},
      {R"({"cmd":"step","seconds":0.02})", {"seconds"}},
      {R"({"cmd":"frames","n":3})", {"frame", "game"}},
      {R"({"cmd":"advance","seconds":0.1})", {"frame", "game", "frames"}},
      {R"({"cmd":"time"})", {"game", "real", "timeScale", "frame"}},
      {R"({"cmd":"scenes"})", {"scenes"}},
      {R"({"cmd":"load","scene":"Demo","mode":"single"})", {"scene"}},
      {R"({"cmd":"find","name":"FallingBox"})",
       {"exists", "active", "position", "rotation", "path"}},
      {R"({"cmd":"find","path":"Demo/Canvas/Title"})",
       {"exists", "active", "position", "rotation", "path"}},
      {R"({"cmd":"find","text":"start"})", {"exists", "active", "position", "rotation", "path"}},
      {R"({"cmd":"ui"})", {"elements"}},
      {R"({"cmd":"click","text":"Start"})", {}},
      {R"({"cmd":"slider","name":"Volume","value":0.25})", {"value"}},
      {R"({"cmd":"toggle","path":"Demo/Canvas/Sound","on":false})", {"on"}},
      {R"({"cmd":"dropdown","name":"Controls","index":1})", {"index"}},
      {R"({"cmd":"pref_set","key":"Coins","type":"int","value":7})", {}},
      {R"({"cmd":"pref","key":"Coins"})", {"exists", "type", "value"}},
      {R"({"cmd":"log","since":0})", {"lines", "next"}},
      {R"({"cmd":"wait","name":"FallingBox","timeout":1})", {}},
      {R"({"cmd":"teleport","name":"FallingBox","position":[1,2,3],"yaw":45})", {}},
      {R"({"cmd":"network","reachable":false})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Json answer = Ok(c.line);
    for (const char* key : c.keys)
      EXPECT_TRUE(answer.contains(key)) << "no \"" << key << "\" in " << driver.lastRaw();
  }
}

TEST_F(DriverTest, MalformedInputGetsAnErrorAndTheDriverKeepsGoing) {
  // Some values fail by range, not by type: 3000000000 is above the largest 32-bit integer,
  // 2147483647, and 1e300 does not fit a float. Dropdown index 3 is refused, while index 2 is
  // accepted in the widget test below. Blank lines need an answer too, or the client would wait
  // for one until its time-out.
  const std::vector<std::string> lines = {
      "not json",
      "",
      "   ",
      R"({"cmd":"ping")",  // cut short
      "[1,2]",
      "42",
      R"("ping")",
      "{}",
      R"({"cmd":5})",
      R"({"cmd":"no_such_command"})",
      R"({"cmd":"ping"} {"cmd":"ping"})",          // two objects on one line
      "{\"cmd\":\"find\",\"name\":\"\xff\xfe\"}",  // not UTF-8
      R"({"cmd":"load"})",
      R"({"cmd":"load","scene":"NoSuchScene"})",
      R"({"cmd":"load","scene":"Demo","mode":"sideways"})",
      R"({"cmd":"frames","n":-1})",
      R"({"cmd":"frames","n":2.5})",
      R"({"cmd":"frames","n":"3"})",
      R"({"cmd":"frames","n":1e12})",
      R"({"cmd":"advance"})",
      R"({"cmd":"advance","seconds":-1})",
      R"({"cmd":"step","seconds":0})",
      R"({"cmd":"step","seconds":5})",
      R"({"cmd":"wait","timeout":1})",
      R"({"cmd":"find"})",
      R"({"cmd":"find","name":"FallingBox","path":"Demo/FallingBox"})",
      R"({"cmd":"find","name":7})",
      R"({"cmd":"click","name":"NoSuchButton"})",
      R"({"cmd":"click","name":"Title"})",
      R"({"cmd":"slider","name":"Volume"})",
      R"({"cmd":"slider","name":"StartButton","value":1})",
      R"({"cmd":"toggle","name":"Sound","on":"yes"})",
      R"({"cmd":"dropdown","name":"Controls","index":-1})",
      R"({"cmd":"dropdown","name":"Controls","index":3})",
      R"({"cmd":"pref"})",
      R"({"cmd":"pref_set","key":"K","type":"int","value":3000000000})",
      R"({"cmd":"pref_set","key":"K","type":"int","value":1.5})",
      R"({"cmd":"pref_set","key":"K","type":"int","value":"1"})",
      R"({"cmd":"pref_set","key":"K","type":"float","value":1e300})",
      R"({"cmd":"pref_set","key":"K","type":"string","value":5})",
      R"({"cmd":"pref_set","key":"K","type":"bool","value":true})",
      R"({"cmd":"pref_set","key":"K","type":"int"})",
      R"({"cmd":"pref_set","key":"","type":"int","value":1})",
      R"({"cmd":"log","since":-4})",
      R"({"cmd":"teleport","name":"FallingBox"})",
      R"({"cmd":"teleport","name":"FallingBox","position":[1,2]})",
      R"({"cmd":"teleport","name":"FallingBox","position":[1,"2",3]})",
      R"({"cmd":"teleport","name":"NoSuchObject","position":[1,2,3]})",
      R"({"cmd":"teleport","text":"Start","position":[1,2,3]})",
      R"({"cmd":"network","reachable":1})",
  };
  const long long frameBefore = Frame();
  int id = 0;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // Sent without the Error helper, because the answer must be known to be an object before its
    // fields are read.
    const Json answer = driver.SendLine(line);
    // Fatal, since after a missing answer the following ones could no longer be matched to their
    // commands.
    ASSERT_TRUE(answer.is_object()) << "no answer line (or not JSON): " << driver.lastRaw() << "\n"
                                    << driver.Stderr();
    EXPECT_EQ(answer.value("ok", true), false) << driver.lastRaw();
    ASSERT_TRUE(answer.contains("error") && answer["error"].is_string()) << driver.lastRaw();
    EXPECT_FALSE(answer["error"].get<std::string>().empty());
    // Still there, and still in step: the next answer belongs to the next command.
    ++id;
    // The id differs each time, so a late or doubled answer shows: after the third bad line the
    // ping carries 3, and an answer left over from before would carry another id or none.
    EXPECT_EQ(Ok(R"({"cmd":"ping","id":)" + std::to_string(id) + "}")["id"], id);
  }
  // Refused commands change nothing.
  EXPECT_EQ(Frame(), frameBefore);
  // Each pref_set on K above was refused, so not even a partly valid one may have left the key
  // behind.
  EXPECT_FALSE(Flag(R"({"cmd":"pref","key":"K"})", "exists"));
}

TEST_F(DriverTest, AFieldTheCommandDoesNotKnowIsRefusedAndNamed) {
  struct Case {
    const char* line;
    const char* field;   // the one refused
    const char* listed;  // one of the command's fields the answer offers instead
  };
  // The last case has nothing to offer instead: ping takes no fields, and the answer says so.
  const std::vector<Case> misspelt = {
      {R"({"cmd":"wait","name":"FallingBox","timout":1})", "timout", "timeout"},
      {R"({"cmd":"load","scene":"Demo","mod":"additive"})", "mod", "mode"},
      {R"({"cmd":"frames","count":5})", "count", "n"},
      {R"({"cmd":"pref_set","key":"K","typ":"int","value":1})", "typ", "type"},
      {R"({"cmd":"click","txt":"Start"})", "txt", "text"},
      {R"({"cmd":"drive","throtle":1})", "throtle", "throttle"},
      {R"({"cmd":"ping","verbose":true})", "verbose", "no fields"},
  };
  const long long frameBefore = Frame();
  for (const Case& c : misspelt) {
    SCOPED_TRACE(c.line);
    const std::string error = Error(c.line);
    // The quotes are part of the search, so that "mod" is not found merely because the answer
    // lists "mode".
    EXPECT_NE(error.find(std::string("\"") + c.field + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.listed), std::string::npos) << error;
  }
  // Every command of the table refuses a field it does not list, before doing anything.
  const Json help = Ok(R"({"cmd":"help"})");
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(help["commands"].empty());
  for (const Json& command : help["commands"]) {
    const std::string name = command["cmd"];
    SCOPED_TRACE(name);
    // Fields a command requires are left out as well, yet the error must name the unknown one. The
    // check for unknown fields therefore has to come before the check for missing ones.
    const std::string error = Error(R"({"cmd":")" + name + R"(","bogus":1})");
    EXPECT_NE(error.find("unknown field \"bogus\""), std::string::npos) << error;
    // The refusal has to list all the fields that help gives for this command, so the two
    // descriptions cannot drift apart.
    for (const Json& field : command["fields"])
      EXPECT_NE(error.find(field["name"].get<std::string>()), std::string::npos) << error;
  }
  EXPECT_EQ(Frame(), frameBefore) << "a refused command runs no frame";
  // The client's tag is common to every command.
  EXPECT_EQ(Ok(R"({"cmd":"ping","id":"a1"})")["id"], "a1");
}

TEST_F(DriverTest, HelpDescribesEachCommandAndItsFields) {
  const Json one = Ok(R"({"cmd":"help","command":"wait"})");
  // Naming a command narrows help to one entry; the size is checked before that entry is indexed.
  ASSERT_EQ(one["commands"].size(), 1u);
  std::vector<std::string> fields;
  for (const Json& f : one["commands"][0]["fields"]) {
    EXPECT_FALSE(f["about"].get<std::string>().empty());
    fields.push_back(f["name"]);
  }
  EXPECT_NE(std::find(fields.begin(), fields.end(), "timeout"), fields.end());
  // The unknown name is repeated in the refusal.
  EXPECT_NE(Error(R"({"cmd":"help","command":"nope"})").find("nope"), std::string::npos);
}

TEST_F(DriverTest, FramesAdvanceAndStepFollowTheFrameStep) {
  const Json before = Ok(R"({"cmd":"time"})");
  const long long frame0 = before["frame"].get<long long>();
  // Changes the length of later frames but runs none itself, as the count on the next line shows.
  Ok(R"({"cmd":"step","seconds":0.05})");
  EXPECT_EQ(Ok(R"({"cmd":"frames","n":10})")["frame"], frame0 + 10);
  // One second in steps of 0.05 is 20 frames. With the 10 before, 30 frames have run, which makes
  // 1.5 seconds on both clocks.
  EXPECT_EQ(Ok(R"({"cmd":"advance","seconds":1.0})")["frames"], 20);
  const Json after = Ok(R"({"cmd":"time"})");
  EXPECT_EQ(after["frame"], frame0 + 30);
  EXPECT_NEAR(after["real"].get<double>() - before["real"].get<double>(), 1.5, 1e-6);
  EXPECT_NEAR(after["game"].get<double>() - before["game"].get<double>(), 1.5, 1e-4);
  // Real and game time can only be expected to grow alike while the scale is 1.
  EXPECT_EQ(after["timeScale"], 1.0);
  EXPECT_EQ(Ok(R"({"cmd":"frames"})")["frame"], frame0 + 31);  // n defaults to 1
}

TEST_F(DriverTest, LoadReplacesOrAddsScenes) {
  using Names = std::vector<std::string>;
  const std::string scenes = R"({"cmd":"scenes"})";
  EXPECT_EQ(Ok(scenes)["scenes"].get<Names>(), (Names{"Demo", "Persistent"}));
  // Additive loading keeps the copy already there, so the same scene is listed twice.
  Ok(R"({"cmd":"load","scene":"Demo","mode":"additive"})");
  EXPECT_EQ(Ok(scenes)["scenes"].get<Names>(), (Names{"Demo", "Demo", "Persistent"}));
  // Without a mode the load replaces: both copies of Demo give way to one, while Persistent stays.
  Ok(R"({"cmd":"load","scene":"Demo"})");
  EXPECT_EQ(Ok(scenes)["scenes"].get<Names>(), (Names{"Demo", "Persistent"}));
  // A fresh scene: the status label is back to its first text.
  Ok(R"({"cmd":"click","text":"Start"})");
  Ok(R"({"cmd":"load","scene":"Demo"})");
  EXPECT_EQ(Ok(R"({"cmd":"find","path":"Demo/Canvas/Status"})")["text"], "Ready");
}

TEST_F(DriverTest, FindReportsPlacementActivityAndAbsence) {
  const Json box = Ok(R"({"cmd":"find","name":"FallingBox"})");
  EXPECT_TRUE(box["exists"].get<bool>());
  EXPECT_EQ(box["path"], "Demo/FallingBox");
  EXPECT_EQ(box["position"].size(), 3u);
  EXPECT_EQ(box["rotation"].size(), 3u);

  // An inactive object is still found by its path and reported as existing but not active. A
  // search by text passes over inactive labels, as the last line of this test shows.
  const Json banner = Ok(R"({"cmd":"find","path":"Demo/Canvas/Banner"})");
  EXPECT_TRUE(banner["exists"].get<bool>());
  EXPECT_FALSE(banner["active"].get<bool>());

  // Text is matched without regard to case or to spaces around it.
  EXPECT_EQ(Ok(R"({"cmd":"find","text":"  haulpark DEMO "})")["path"], "Demo/Canvas/Title");

  // Absence is a normal answer with exists false, not an error, so a client can poll for an
  // object. A bare scene name is no object either.
  for (const char* line :
       {R"({"cmd":"find","name":"Nothing"})", R"({"cmd":"find","path":"Demo/Canvas/Nothing"})",
        R"({"cmd":"find","path":"Elsewhere/Canvas"})", R"({"cmd":"find","path":"Demo"})",
        R"({"cmd":"find","text":"Drive safely"})"}) {  // an inactive label
    SCOPED_TRACE(line);
    EXPECT_FALSE(Flag(line, "exists"));
  }
}

TEST_F(DriverTest, WaitRunsFramesUntilTheTargetShowsOrTimesOut) {
  // With frames of 0.1 seconds the time-out of 0.5 is reached after exactly 5 frames, counted
  // below. The time-out is thus measured in driver time, not by the wall clock.
  Ok(R"({"cmd":"step","seconds":0.1})");
  const long long start = Frame();
  EXPECT_NE(Error(R"({"cmd":"wait","text":"drive safely","timeout":0.5})").find("timed out"),
            std::string::npos);
  EXPECT_EQ(Frame(), start + 5);
  // The banner shows two seconds after the scene started.
  const Json shown = Ok(R"({"cmd":"wait","path":"Demo/Canvas/Banner","timeout":5})");
  // Only half a second has been waited so far, so the banner cannot be there yet and some frames
  // have to run.
  EXPECT_GT(shown["frames"].get<long long>(), 0);
  EXPECT_TRUE(Flag(R"({"cmd":"find","text":"Drive safely"})", "active"));
  // The target is looked for before the first frame, so a wait for something already shown costs
  // no time.
  EXPECT_EQ(Ok(R"({"cmd":"wait","text":"Drive safely","timeout":1})")["frames"], 0);
}

TEST_F(DriverTest, ClickPressesReachableButtonsAndRefusesTheOthers) {
  // Remembers where the log stands, so that lines from the start of the scene are not taken for
  // results of the click.
  const long long since = Ok(R"({"cmd":"log"})")["next"].get<long long>();
  Ok(R"({"cmd":"click","text":"  START "})");
  EXPECT_EQ(Ok(R"({"cmd":"find","path":"Demo/Canvas/Status"})")["text"], "Started");
  const Json log = Ok(R"({"cmd":"log","since":)" + std::to_string(since) + "}");
  bool pressed = false;
  for (const Json& line : log["lines"]) {
    // since is inclusive: a line with exactly that number is part of the answer.
    EXPECT_GE(line["seq"].get<long long>(), since);
    EXPECT_TRUE(line["level"] == "info" || line["level"] == "error");
    pressed |= line["text"] == "Demo start pressed";
  }
  EXPECT_TRUE(pressed) << log;
  // next lies just past the last line returned. Passing it back gives only newer lines, here none,
  // so a client polling this way sees no line twice.
  EXPECT_TRUE(Ok(R"({"cmd":"log","since":)" + log["next"].dump() + "}")["lines"].empty());

  // Each refusal is told apart by its wording, since the reason matters to the client: locked,
  // absent, covered or of the wrong kind.
  EXPECT_NE(Error(R"({"cmd":"click","name":"LockedButton"})").find("not interactable"),
            std::string::npos);
  EXPECT_NE(Error(R"({"cmd":"click","text":"Nothing like this"})").find("no object"),
            std::string::npos);
  // Shown and interactable, but under a cover that catches the click: no person reaches it.
  EXPECT_NE(Error(R"({"cmd":"click","text":"Hint"})").find("cannot be reached"), std::string::npos);
  // A label does not stand for a widget of another kind.
  EXPECT_NE(Error(R"({"cmd":"click","text":"Sound"})").find("not a button"), std::string::npos);
}

TEST_F(DriverTest, WidgetsTakeValuesAsAPersonSetsThem) {
  // 0.75 has an exact binary form, so it can be compared without a tolerance.
  EXPECT_EQ(Ok(R"({"cmd":"slider","name":"Volume","value":0.75})")["value"], 0.75);
  EXPECT_EQ(Ok(R"({"cmd":"slider","name":"Volume","value":3})")["value"], 1.0);  // clamped
  const std::string off = R"({"cmd":"toggle","name":"Sound","on":false})";
  EXPECT_FALSE(Flag(off, "on"));
  // The command sets a state and does not flip it; a repeated call must not turn the sound on.
  EXPECT_FALSE(Flag(off, "on"));  // already off: stays off
  EXPECT_TRUE(Flag(R"({"cmd":"toggle","name":"Sound","on":true})", "on"));
  const Json chosen = Ok(R"({"cmd":"dropdown","name":"Controls","index":2})");
  EXPECT_EQ(chosen["index"], 2);
  EXPECT_EQ(chosen["text"], "Wheel");

  // The interface lists what a person sees, with values.
  std::map<std::string, Json> byPath;
  // The list must show what the commands above left behind: volume 1 after clamping, sound on
  // again and the third choice of the dropdown.
  const Json ui = Ok(R"({"cmd":"ui"})");
  for (const Json& e : ui["elements"]) byPath[e["path"]] = e;
  // Fatal, because indexing the map with a missing path would insert an empty entry instead of
  // reporting it.
  ASSERT_TRUE(byPath.count("Demo/Canvas/Volume"));
  EXPECT_EQ(byPath["Demo/Canvas/Volume"]["type"], "slider");
  EXPECT_EQ(byPath["Demo/Canvas/Volume"]["value"], 1.0);
  EXPECT_EQ(byPath["Demo/Canvas/Sound"]["value"], true);
  EXPECT_EQ(byPath["Demo/Canvas/Controls"]["value"], 2);
  EXPECT_EQ(byPath["Demo/Canvas/StartButton"]["text"], "Start");
  EXPECT_TRUE(byPath["Demo/Canvas/StartButton"]["interactable"].get<bool>());
  EXPECT_FALSE(byPath["Demo/Canvas/LockedButton"]["interactable"].get<bool>());
  // Looked up with count, which adds nothing to the map, so absence can be tested.
  EXPECT_FALSE(byPath.count("Demo/Canvas/Banner")) << "inactive elements are not shown";
  EXPECT_FALSE(byPath.count("Demo/FallingBox")) << "only interface elements";
}

TEST_F(DriverTest, PrefsKeepTheirTypes) {
  struct Case {
    const char* type;
    // Pasted unchanged into the command and parsed again for the comparison, so quotes and escapes
    // belong to it.
    const char* value;  // as JSON
  };
  // The two integers are the ends of the 32-bit range. The strings cover the empty value, letters
  // beyond ASCII, quotes and a line break, which must travel escaped to stay on one line.
  const std::vector<Case> cases = {{"int", "-2147483648"}, {"int", "2147483647"},
                                   {"float", "0.1"},       {"float", "-3.5"},
                                   {"string", "\"\""},     {"string", R"("Grüße \"quoted\"\n")"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A key of its own for each case, key0 onwards, so that no case reads the value of another.
    const std::string key = "\"key" + std::to_string(n++) + "\"";
    Ok(R"({"cmd":"pref_set","key":)" + key + R"(,"type":")" + c.type + R"(","value":)" + c.value +
       "}");
    const Json read = Ok(R"({"cmd":"pref","key":)" + key + "}");
    EXPECT_TRUE(read["exists"].get<bool>());
    EXPECT_EQ(read["type"], c.type);
    const Json expected = Json::parse(c.value);
    // 0.1 stored as a float comes back as about 0.1000000015, so fractions get a tolerance;
    // integers and strings must match exactly.
    if (expected.is_number_float())
      EXPECT_NEAR(read["value"].get<double>(), expected.get<double>(), 1e-7);
    else
      EXPECT_EQ(read["value"], expected);
  }
  // A key written with another type takes that type.
  Ok(R"({"cmd":"pref_set","key":"key0","type":"string","value":"now text"})");
  // key0 held an integer from the first case, so the type really changed.
  EXPECT_EQ(Ok(R"({"cmd":"pref","key":"key0"})")["type"], "string");
  EXPECT_FALSE(Flag(R"({"cmd":"pref","key":"never written"})", "exists"));
}

TEST_F(DriverTest, TeleportPlacesAndTurnsTheObject) {
  Ok(R"({"cmd":"teleport","path":"Demo/FallingBox","position":[4,5,-6],"yaw":90})");
  // No frame runs between the two commands, so the box has had no time to fall and its position
  // can be compared exactly. Only the angle gets a tolerance.
  const Json box = Ok(R"({"cmd":"find","name":"FallingBox"})");
  EXPECT_EQ(box["position"], Json::parse("[4.0, 5.0, -6.0]"));
  EXPECT_NEAR(box["rotation"][1].get<double>(), 90.0, 1e-3);
}

TEST_F(DriverTest, ATeleportedBodyStaysThereAndStartsAtRest) {
  Ok(R"({"cmd":"frames","n":50})");  // falling at several metres per second by now
  Ok(R"({"cmd":"teleport","name":"FallingBox","position":[0,20,0]})");
  Ok(R"({"cmd":"frames","n":2})");
  const double y = Ok(R"({"cmd":"find","name":"FallingBox"})")["position"][1].get<double>();
  // From rest, two frames of gravity move it a few millimetres; the old speed would take ~0.2 m.
  EXPECT_GT(y, 19.95);
  // It may not have been pushed upwards either.
  EXPECT_LE(y, 20.0);
}

TEST_F(DriverTest, NetworkSwitchesReachability) {
  // Switched off first, so that the true below is a change and not merely the state at the start.
  EXPECT_FALSE(Flag(R"({"cmd":"network","reachable":false})", "reachable"));
  EXPECT_TRUE(Flag(R"({"cmd":"network","reachable":true})", "reachable"));
}

TEST_F(DriverTest, ScreenshotInAHeadlessRunIsRefused) {
  // The session is started with --headless, so there is no picture to save and the command has to
  // say so.
  EXPECT_NE(Error(R"({"cmd":"screenshot","file":"/tmp/never.png"})").find("does not render"),
            std::string::npos);
}

TEST_F(DriverTest, QuitAnswersThenEndsWithNothingElseOnStdout) {
  Ok(R"({"cmd":"frames","n":5})");
  Ok(R"({"cmd":"quit"})");
  // ReadLine also takes in anything left unread, so a stray line after the answer to quit would
  // appear here.
  EXPECT_FALSE(driver.child().ReadLine().has_value()) << "output after quit";
  // A process ended by a signal gives 128 plus its number, for example 139 for signal 11, so a
  // crash on the way out is not taken for a clean exit.
  EXPECT_EQ(driver.child().Wait(), 0) << driver.Stderr();
}

TEST_F(DriverTest, EndOfInputEndsTheDriver) {
  Ok(R"({"cmd":"ping"})");
  // The driver sees the end of its input without a quit command, as when a client goes away, and
  // must still leave with code 0.
  driver.child().CloseInput();
  EXPECT_FALSE(driver.child().ReadLine().has_value());
  EXPECT_EQ(driver.child().Wait(), 0) << driver.Stderr();
}

}  // namespace
}  // namespace app::testing
