// What testers ask of the driver besides clicking: scenes registered and unloaded, stored
// keys deleted, the time scale, interface objects found with their place on the screen, all
// objects by name or type, named properties, and waits for more than existence.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

// Each test sends raw JSON lines to the driver and checks the parsed answers; many of the expected
// names, paths and values belong to the Demo scene, so a change to that scene shows up here.
class DriverQueriesTest : public DriverSessionTest {
 protected:
  static bool Contains(const Json& list, const std::string& item) {
    // The item is wrapped in Json so that whole JSON values are compared; an entry of another type
    // simply does not match.
    return std::find(list.begin(), list.end(), Json(item)) != list.end();
  }
};

TEST_F(DriverQueriesTest, ScenesAreListedAddedAndUnloaded) {
  const Json scenes = Ok(R"({"cmd":"scenes"})");
  EXPECT_TRUE(Contains(scenes["registered"], "GamePlay"));
  EXPECT_TRUE(Contains(scenes["registered"], "Demo"));
  EXPECT_TRUE(Contains(Ok(R"({"cmd":"load","scene":"GameControl","mode":"additive"})")["scenes"],
                       "GameControl"));
  // Demo is the active scene here, and the refusal has to give that as its reason.
  EXPECT_NE(Error(R"({"cmd":"unload","scene":"Demo"})").find("active"), std::string::npos);
  const Json unloaded = Ok(R"({"cmd":"unload","scene":"GameControl"})");
  EXPECT_FALSE(Contains(unloaded["scenes"], "GameControl"));
  EXPECT_FALSE(Ok(R"({"cmd":"find","path":"GameControl/GameUI"})")["exists"].get<bool>());
  // FallingBox belongs to Demo, so finding it shows that unloading the additive scene left the
  // active one alone.
  EXPECT_TRUE(Ok(R"({"cmd":"find","name":"FallingBox"})")["exists"].get<bool>());
  // A second unload of the same scene is an error, unlike a second pref_delete, which is answered
  // with deleted false.
  Error(R"({"cmd":"unload","scene":"GameControl"})");
  Error(R"({"cmd":"unload","scene":"Persistent"})");
  // The name differs from the registered one only in the case of one letter, so scene names are
  // matched exactly.
  EXPECT_NE(Error(R"({"cmd":"load","scene":"Gameplay"})").find("GamePlay"), std::string::npos)
      << "a wrong name is answered with the names there are";
}

TEST_F(DriverQueriesTest, AStoredKeyIsDeleted) {
  Ok(R"({"cmd":"pref_set","key":"Coins","type":"int","value":5})");
  EXPECT_TRUE(Ok(R"({"cmd":"pref_delete","key":"Coins"})")["deleted"].get<bool>());
  EXPECT_FALSE(Ok(R"({"cmd":"pref","key":"Coins"})")["exists"].get<bool>());
  EXPECT_FALSE(Ok(R"({"cmd":"pref_delete","key":"Coins"})")["deleted"].get<bool>());
}

TEST_F(DriverQueriesTest, TheTimeScaleSlowsGameTimeOnly) {
  // 0.5 has an exact binary form, so it can be compared for equality after its trip through JSON.
  EXPECT_EQ(Ok(R"({"cmd":"time","timeScale":0.5})")["timeScale"], 0.5);
  const Json before = Ok(R"({"cmd":"time"})");
  Ok(R"({"cmd":"advance","seconds":1})");
  const Json after = Ok(R"({"cmd":"time"})");
  // One advanced second at scale 0.5 adds 0.5 to the game clock and a full 1.0 to the real one.
  // Differences are taken because neither clock need stand at zero when the test begins.
  EXPECT_NEAR(after["game"].get<double>() - before["game"].get<double>(), 0.5, 0.02);
  EXPECT_NEAR(after["real"].get<double>() - before["real"].get<double>(), 1.0, 0.02);
  Error(R"({"cmd":"time","timeScale":-1})");
}

TEST_F(DriverQueriesTest, AnInterfaceObjectIsFoundWithItsPlaceOnTheScreen) {
  const Json start = Ok(R"({"cmd":"find","name":"StartButton"})");
  // The rectangle is x, y, width and height, and the centre follows from it: 140 + 400 / 2 = 340
  // and 690 + 100 / 2 = 740.
  EXPECT_EQ(start["rect"], Json::parse("[140.0,690.0,400.0,100.0]"));
  EXPECT_EQ(start["centre"], Json::parse("[340.0,740.0]"));
  EXPECT_EQ(start["texts"], Json::parse(R"(["Start"])"));
  EXPECT_TRUE(start["interactable"].get<bool>());
  EXPECT_FALSE(Ok(R"({"cmd":"find","name":"LockedButton"})")["interactable"].get<bool>());
  EXPECT_FALSE(Ok(R"({"cmd":"find","name":"FallingBox"})").contains("rect"))
      << "an object of the world has no screen rectangle";
}

TEST_F(DriverQueriesTest, AllObjectsAreFoundByNamePrefixAndByComponentType) {
  auto paths = [&](const std::string& line) {
    std::vector<std::string> out;
    // The answer needs a name of its own: looping over Ok(line)["objects"] directly would leave
    // the loop with a reference into a destroyed temporary.
    const Json answer = Ok(line);
    for (const Json& o : answer["objects"]) out.push_back(o["path"]);
    return out;
  };
  // Whole vectors are compared, so the order of the answer matters too, and an extra object whose
  // name starts with "Hint" would fail the test.
  EXPECT_EQ(paths(R"({"cmd":"find_all","prefix":"Hint"})"),
            (std::vector<std::string>{"Demo/Canvas/HintButton", "Demo/Canvas/HintCover"}));
  EXPECT_EQ(paths(R"({"cmd":"find_all","component":"slider"})"),
            std::vector<std::string>{"Demo/Canvas/Volume"});
  // Given together, the two filters must both hold.
  EXPECT_EQ(paths(R"({"cmd":"find_all","prefix":"Lo","component":"button"})"),
            std::vector<std::string>{"Demo/Canvas/LockedButton"});
  // Only membership is checked, so the scene may gain other rigid bodies without breaking this.
  const std::vector<std::string> bodies = paths(R"({"cmd":"find_all","component":"rigidbody"})");
  EXPECT_NE(std::find(bodies.begin(), bodies.end(), "Demo/FallingBox"), bodies.end());
  // Banner exists but starts inactive, so the active filter leaves nothing, and that is an empty
  // list, not an error.
  EXPECT_TRUE(paths(R"({"cmd":"find_all","prefix":"Banner","active":true})").empty());
  EXPECT_NE(Error(R"({"cmd":"find_all","component":"gizmo"})").find("slider"), std::string::npos);
  Error(R"({"cmd":"find_all"})");
}

TEST_F(DriverQueriesTest, NamedPropertiesAreRead) {
  struct Case {
    const char* line;
    Json value;
  };
  // Sets a known value for the Volume case below; 0.25 is exact in float and double alike, so the
  // equality check meets no rounding.
  Ok(R"({"cmd":"slider","name":"Volume","value":0.25})");
  const std::vector<Case> cases = {
      {R"({"cmd":"get","path":"Demo/Canvas/Status","property":"text"})", "Ready"},
      {R"({"cmd":"get","name":"Volume","property":"value"})", 0.25},
      {R"({"cmd":"get","name":"Sound","property":"on"})", true},
      {R"({"cmd":"get","name":"Controls","property":"index"})", 0},
      {R"({"cmd":"get","name":"LockedButton","property":"interactable"})", false},
      {R"({"cmd":"get","name":"Banner","property":"active"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Ok(c.line)["value"], c.value);
  }
  // The box needs game time to pick up speed. Index 1 is the vertical part, negative when falling,
  // and the loose bound of -1.0 asks for a clear fall, not an exact speed.
  Ok(R"({"cmd":"advance","seconds":0.5})");
  const Json velocity = Ok(R"({"cmd":"get","name":"FallingBox","property":"velocity"})")["value"];
  EXPECT_LT(velocity[1].get<double>(), -1.0) << "the box falls";
  // Two different refusals: a real property that this object lacks is named back, while an unknown
  // property is answered with the names that exist, "text" among them.
  EXPECT_NE(Error(R"({"cmd":"get","name":"Title","property":"velocity"})").find("no \"velocity\""),
            std::string::npos);
  EXPECT_NE(Error(R"({"cmd":"get","name":"Title","property":"colour"})").find("text"),
            std::string::npos);
}

TEST_F(DriverQueriesTest, WaitsForStatesAndScenesAndTimesOutWithWhatItSaw) {
  // The demo's ticker shows the banner after a second of game time.
  EXPECT_GT(Ok(R"({"cmd":"wait","name":"Banner","until":"active","timeout":5})")["frames"], 0);
  Ok(R"({"cmd":"click","text":"Start"})");
  // Zero frames means the condition is tested before any frame is run: the click had already
  // changed the text.
  EXPECT_EQ(Ok(R"({"cmd":"wait","path":"Demo/Canvas/Status","until":"text","equals":"Started"})")
                ["frames"],
            0);
  const std::string timedOut = Error(
      R"({"cmd":"wait","path":"Demo/Canvas/Status","until":"text","equals":"Done","timeout":0.5})");
  EXPECT_NE(timedOut.find("timed out after 0.5 s"), std::string::npos) << timedOut;
  EXPECT_NE(timedOut.find("\"Started\""), std::string::npos) << "what it read: " << timedOut;
  EXPECT_NE(Error(R"({"cmd":"wait","name":"LockedButton","until":"interactable","timeout":0.2})")
                .find("interactable"),
            std::string::npos);
  // An object that never existed counts as gone at once.
  EXPECT_EQ(Ok(R"({"cmd":"wait","name":"NoSuchThing","until":"gone"})")["frames"], 0);

  Ok(R"({"cmd":"load","scene":"GameControl","mode":"additive"})");
  EXPECT_EQ(Ok(R"({"cmd":"wait","scene":"GameControl"})")["frames"], 0);
  Ok(R"({"cmd":"unload","scene":"GameControl"})");
  // The scene is registered but no longer loaded, so this wait fails by running out of time; the
  // unregistered "Nowhere" below fails for its name.
  Error(R"({"cmd":"wait","scene":"GameControl","timeout":0.1})");
  // Loading Demo afresh puts Banner back to inactive, and the next wait shows that "gone" also
  // holds for an object that exists but is inactive.
  Ok(R"({"cmd":"load","scene":"Demo"})");
  EXPECT_EQ(Ok(R"({"cmd":"wait","name":"Banner","until":"gone"})")["frames"], 0);

  // In turn: an unknown state, a text wait with nothing to compare, a comparison without the text
  // state, and a scene that is not registered.
  for (const char* bad :
       {R"({"cmd":"wait","name":"Banner","until":"glowing"})",
        R"({"cmd":"wait","name":"Banner","until":"text"})",
        R"({"cmd":"wait","name":"Banner","equals":"x"})", R"({"cmd":"wait","scene":"Nowhere"})"})
    Error(bad);
}

TEST_F(DriverQueriesTest, AWallLimitStopsALongRunAndSaysHowFarItGot) {
  // An hour of game time cannot be run in a few milliseconds of wall time.
  const Json advanced = Ok(R"({"cmd":"advance","seconds":3600,"wall":0.05})");
  EXPECT_EQ(advanced["stopped"], "wall");
  EXPECT_GT(advanced["frames"].get<long long>(), 0);
  // At 60 frames a second the full hour would be 3600 * 60 = 216000 frames, so a smaller count
  // proves the run was cut short. An advance that is cut short still answers ok, while the wait
  // below becomes an error.
  EXPECT_LT(advanced["frames"].get<long long>(), 216000);
  const std::string waited =
      Error(R"({"cmd":"wait","name":"NoSuchThing","timeout":3600,"wall":0.05})");
  EXPECT_NE(waited.find("wall limit"), std::string::npos) << waited;
  EXPECT_NE(waited.find("frames"), std::string::npos) << waited;
  // A limit of zero is refused; it does not stand for "no limit".
  Error(R"({"cmd":"frames","n":5,"wall":0})");
}

}  // namespace
}  // namespace app::testing
