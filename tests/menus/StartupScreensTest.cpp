// The start-up screens: the web-view warm-up and its answers, the splash's stages after it,
// the start-up chain's first event, and the privacy screen on first and later launches.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "content/CoreContent.h"
#include "content/LastingServices.h"
#include "content/StartupEvents.h"
#include "core/StoredKeys.h"
#include "menus/LoadingBar.h"
#include "menus/PreSplash.h"
#include "menus/Splash.h"
#include "menus/SplashScreen.h"

namespace menus_testing {
namespace {

using android::standin::WarmupAnswer;

// Counts raises of the start-up chain's first event.
class ChainListener : public engine::Component {
 public:
  int raised = 0;
  // Game time of the latest raise; -1 until there has been one.
  double raisedAt = -1;
  void OnFirebaseInit() {
    ++raised;
    raisedAt = engine::Time::time();
  }

 protected:
  // The subscription follows the enabled state: what is added here is taken out in OnDisable, so
  // the shared event does not go on calling a listener that is off.
  void OnEnable() override {
    content::StartupEvents().firebaseInit->GameEvent.Add(this, &ChainListener::OnFirebaseInit);
  }
  void OnDisable() override {
    content::StartupEvents().firebaseInit->GameEvent.Remove(this, &ChainListener::OnFirebaseInit);
  }
};

// Runs the start-up scenes with "MainMenu" replaced by an empty scene that counts its loads, so
// arriving at the menu can be checked without building it. Launch loads the first scene and then
// adds the listener, which therefore hears raises from after the load on.
class StartupScreensTest : public MenuFixture {
 protected:
  StartupScreensTest() {
    RegisterCoreContent();
    engine::Scenes::Register("MainMenu", [this](engine::Scene&) { ++menuLoads; });
  }
  void Launch() {
    ASSERT_TRUE(world.LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
    engine::SceneObject* o = engine::CreateObject("chainListener");
    // The listener is read again once "PrivacyPolicy" has replaced the start-up scene, and a
    // Single load would otherwise take it away.
    engine::KeepAcrossScenes(o);
    listener = o->AddComponent<ChainListener>();
  }
  int menuLoads = 0;
  ChainListener* listener = nullptr;
};

TEST_F(StartupScreensTest, WarmUpAnswersAreLoggedAndCountAsFinished) {
  struct Case {
    WarmupAnswer answer;
    bool created;
    const char* result;
  };
  const Case cases[] = {
      {WarmupAnswer::Succeed, true, "Warmed Up Success True and False"},
      {WarmupAnswer::Throw, false, "Warmed Up Success False and True"},
  };
  EnsureLastingServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    android::standin::Reset();
    WebviewWarmer::Forget();
    // Comes after Reset, which puts the plug-in back to succeeding and would undo the answer
    // chosen here. Forget is needed as well, since a finished warm-up is not repeated.
    android::standin::SetWarmupAnswer(c.answer);
    const auto seq = engine::Log::Capture().NextSeq();
    WebviewWarmer::PreWarming();
    FramesUntilWarmedUp();
    Frames(2);
    ASSERT_TRUE(WebviewWarmer::IsOpertaionCompleted());
    EXPECT_EQ(WebviewWarmer::isWarmedUP(), c.created);
    EXPECT_EQ(WebviewWarmer::isWebViewWarmedUp(), c.created);
    EXPECT_FALSE(WebviewWarmer::isWebViewRegistered());
    const auto lines = LinesSince(seq);
    // A success logs at least the creation and the result; a failure has an error between them.
    // Being fatal, the check also guards the indexing below.
    ASSERT_GE(lines.size(), c.created ? 2u : 3u);
    EXPECT_EQ(lines[0].text, "Create web view");
    if (!c.created) {
      EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
      EXPECT_EQ(lines[1].text.rfind("Exception occurred while creating webview ", 0), 0u)
          << lines[1].text;
      EXPECT_NE(lines[1].text.find("no web view package"), std::string::npos);
    }
    EXPECT_EQ(lines.back().text, c.result);
    // Finished for the rest of the process: a second call creates nothing.
    WebviewWarmer::PreWarming();
    Frames(3);
    // The count starts again with the Reset of each case, so 1 means that the second PreWarming
    // made no call.
    EXPECT_EQ(android::standin::WarmupCalls(), 1);
  }
}

TEST_F(StartupScreensTest, StagesRunForTwentyFourAndAHalfSecondsAfterASlowWarmUp) {
  // Set before Launch so that the plug-in is already silent when the splash starts its warm-up.
  android::standin::SetWarmupAnswer(WarmupAnswer::NeverAnswer);
  Launch();
  auto* splash = engine::FindObjectOfType<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  // An hour keeps the splash's own time limit out of this test; the next test covers it.
  splash->warmupGiveUpSeconds = 3600;
  // However long the warm-up takes, the splash picture stays and nothing is raised.
  Seconds(40);
  EXPECT_TRUE(Shown("_SplashScreen"));
  EXPECT_FALSE(Shown("_Loading"));
  EXPECT_EQ(listener->raised, 0);

  // The plug-in gives up (a failure), which also finishes the warm-up.
  android::standin::Reset();
  // The answer comes from another thread in wall time, so a fixed number of frames might end too
  // early.
  FramesUntilWarmedUp();
  // Zero point for the times below. It is read on the first frame that sees the warm-up finished,
  // hence the small tolerances.
  const double done = engine::Time::time();
  struct Step {
    double after;  // game seconds after the warm-up finished
    const char* text;
  };
  // Each time lies 0.1 s inside its stage: the stages start at 6.5 s and follow every 3 s, so the
  // sixth starts at 21.5 s and ends at 24.5 s.
  const Step steps[] = {{6.6, "Initialize Game... "},        {9.6, "Loading Shaders... "},
                        {12.6, "Update Materials... "},      {15.6, "Loading Scene Setting... "},
                        {18.6, "Update Player Setting... "}, {21.6, "Scene Ready... "}};
  Seconds(0.6);
  EXPECT_EQ(listener->raised, 1);
  EXPECT_NEAR(listener->raisedAt - done, 0.5, 0.05);
  // The bar under the text fills a sixth per stage, through each stage's 3 s.
  auto* bar = engine::FindObjectOfType<LoadingBar>(true);
  ASSERT_NE(bar, nullptr);
  for (int stage = 0; stage < 6; ++stage) {
    const Step& step = steps[stage];
    // Advances to an absolute time rather than by a fixed 3 s, so frame rounding does not add up
    // over the six stages.
    Seconds(done + step.after - engine::Time::time());
    SCOPED_TRACE(step.text);
    EXPECT_FALSE(Shown("_SplashScreen"));
    EXPECT_TRUE(Shown("_Loading"));
    EXPECT_EQ(TextOf("_LoadingText"), step.text);
    // 0.1 s into a 3 s stage is a thirtieth of that stage. For stage 2 this gives (2 + 0.033) / 6,
    // about 0.339.
    EXPECT_NEAR(bar->progress(), (stage + 0.1 / 3) / 6, 0.01);
  }
  // Stops 0.1 s before the last stage ends; the 0.3 s further down crosses the 24.5 s mark.
  Seconds(done + 24.4 - engine::Time::time());
  EXPECT_EQ(ActiveScene(), kStartupScene);
  EXPECT_GT(bar->progress(), 0.99);
  Seconds(0.3);
  EXPECT_EQ(ActiveScene(), "PrivacyPolicy");
  EXPECT_EQ(listener->raised, 1);
}

TEST_F(StartupScreensTest, AWarmUpThatNeverAnswersIsGivenUpWithAnErrorAndTheGameGoesOn) {
  android::standin::SetWarmupAnswer(WarmupAnswer::NeverAnswer);
  Launch();
  // The component exists only after Launch, and the limit has to be short before the first frame
  // runs.
  engine::FindObjectOfType<SplashScreen>()->warmupGiveUpSeconds = 0.05;
  const auto seq = engine::Log::Capture().NextSeq();
  Frames(1);
  // Lets 60 ms of wall time pass, more than the 50 ms limit. The second of frames after it leaves
  // room for the error and for the first event, which comes half a second after the warm-up ends.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  Seconds(1);
  EXPECT_TRUE(
      Logged(seq, "The web view warm-up did not finish within 0.05 s; starting without it"));
  EXPECT_EQ(listener->raised, 1);
  // With the second above this makes 25 s, just past the 24.5 s that the stages take.
  Seconds(24);
  EXPECT_EQ(ActiveScene(), "PrivacyPolicy");
}

TEST_F(StartupScreensTest, PrivacyIsAskedOnceAndAcceptedOnce) {
  ASSERT_TRUE(world.LoadNow("PrivacyPolicy", engine::LoadMode::Single));
  // The panel is due at 2 s: 1.9 s is just before it and the next 0.2 s go just past it.
  Seconds(1.9);
  EXPECT_FALSE(Shown("PrivacyPanel"));
  Seconds(0.2);
  ASSERT_TRUE(Shown("PrivacyPanel"));
  Seconds(10);
  EXPECT_EQ(ActiveScene(), "PrivacyPolicy") << "waits for the player";

  ASSERT_TRUE(Click("OpenLink"));
  EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
  auto* splash = engine::FindObjectOfType<Splash>();
  splash->OpenLink("file:///etc/passwd");  // refused by the address opener
  EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);

  ASSERT_TRUE(Click("privacyPolicyAccept"));
  // Called on the component before any frame has run, so both presses precede the scene change.
  // The single menu load below shows that the second one is ignored.
  splash->privacyPolicyAccept();  // a second press in the same frame
  Frames(1);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(StoredKeys::Privacy.Get(), "P");

  // The next launch passes the screen after 2 s without the panel.
  ASSERT_TRUE(world.LoadNow("PrivacyPolicy", engine::LoadMode::Single));
  Seconds(1.9);
  EXPECT_EQ(ActiveScene(), "PrivacyPolicy");
  Seconds(0.2);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(menuLoads, 2);
  // Neither accepting nor passing the screen may write this key.
  EXPECT_FALSE(engine::Prefs::HasKey("Currency"));
}

TEST_F(StartupScreensTest, ThePlainTimedScreenGoesOnAfterThreeSecondsOfGameTime) {
  engine::Scenes::Register("Timed", [](engine::Scene&) {
    engine::CreateObject("PreSplash")->AddComponent<PreSplash>();
  });
  ASSERT_TRUE(world.LoadNow("Timed", engine::LoadMode::Single));
  // Frames still run at scale 0 but game time does not move, so these 5 s count for nothing and
  // the full 3 s remain afterwards.
  engine::Time::setTimeScale(0);
  Seconds(5);
  EXPECT_EQ(ActiveScene(), "Timed") << "game time stands still";
  engine::Time::setTimeScale(1);
  // 2.9 s and then 0.2 s more bracket the 3 s mark from both sides.
  Seconds(2.9);
  EXPECT_EQ(ActiveScene(), "Timed");
  Seconds(0.2);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(menuLoads, 1);
}

}  // namespace
}  // namespace menus_testing
