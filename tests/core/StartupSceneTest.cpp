/*
 * Runs the real start-up content and checks that the lasting services, meaning sound, coins,
 * coroutines and the log switch, exist exactly once whichever scene is loaded first. The fixture
 * registers the core scenes; tests then load the start-up scene, or a gameplay scene directly, and
 * count the services afterwards. Others check the clips the sound controller is given and the
 * stored control scheme, which is applied when the services are first made and not on later loads.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "CoreFixture.h"
#include "ads/WebviewWarmer.h"
#include "content/CoreContent.h"
#include "content/LastingServices.h"
#include "core/CoroutineRunner.h"
#include "core/CurrencyController.h"
#include "core/LogsManager.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/vehicle/VehicleControls.h"

namespace core_testing {
namespace {

// A gameplay component that uses the lasting services without asking whether they exist, as
// the game's components do, at its creation step.
class NeedsServices : public engine::Component {
 public:
  bool sawAll = false;

 protected:
  void OnCreate() override {
    // Tested before use, so a missing service shows as a false flag rather than a crash.
    sawAll = SoundController::instance && CurrencyController::Instance &&
             CoroutineRunner::Instance && engine::Log::IsEnabled();
    // Leaves a trace in the stored total: one coin for each gameplay load that found everything in
    // place.
    if (sawAll) CurrencyController::Instance->AddCoins(1);
  }
};

class StartupSceneTest : public CoreFixture {
 protected:
  StartupSceneTest() {
    // The control scheme is static and outlives a fixture, so it is reset both before and after
    // each test.
    vehicle::VehicleControls::Reset();
    RegisterCoreContent();
  }
  ~StartupSceneTest() override { vehicle::VehicleControls::Reset(); }

  void RegisterGamePlay() {
    engine::Scenes::Register("GamePlay", [this](engine::Scene&) {
      // Set again by each load; the component of a replaced scene must not be read through an
      // older copy of this pointer.
      needs = engine::CreateObject("Level")->AddComponent<NeedsServices>();
    });
  }
  template <class T>
  size_t Count() const {
    return engine::FindObjectsOfType<T>(true).size();
  }
  void ExpectOneOfEach() {
    // An exact count catches a second copy as well as a missing one.
    EXPECT_EQ(Count<SoundController>(), 1u);
    EXPECT_EQ(Count<CurrencyController>(), 1u);
    EXPECT_EQ(Count<CoroutineRunner>(), 1u);
    EXPECT_EQ(Count<LogsManager>(), 1u);
  }

  NeedsServices* needs = nullptr;
};

TEST_F(StartupSceneTest, StartupHoldsTheServicesAndGoesOnToThePrivacyScreen) {
  engine::Log::SetEnabled(false);  // the start-up scene's switch turns logs on
  ASSERT_TRUE(world.LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
  ExpectOneOfEach();
  EXPECT_TRUE(engine::Log::IsEnabled());
  // The warm-up answers from its own thread, in wall time (bounded generously, for a loaded
  // machine).
  for (int i = 0; i < 30000 && !WebviewWarmer::IsOpertaionCompleted(); ++i) {
    // Both steps are needed: the sleep gives the other thread real time, and the frame lets the
    // game move on. With 30000 rounds of at least 1 ms, the wait lasts 30 s or more before giving
    // up.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);
  }
  Seconds(25);  // 24.5 s of splash and stages
  ASSERT_NE(engine::Scenes::Active(), nullptr);
  EXPECT_EQ(engine::Scenes::Active()->name(), "PrivacyPolicy");
  EXPECT_EQ(engine::FindObject("SplashScreen"), nullptr);
  ExpectOneOfEach();
}

TEST_F(StartupSceneTest, AnySceneLoadedDirectlyFindsTheServicesFirstAndNoDuplicates) {
  RegisterGamePlay();
  engine::Scenes::Register("GameControl", [](engine::Scene&) {});
  ASSERT_TRUE(world.LoadNow("GamePlay", engine::LoadMode::Single));  // as --scene does
  // The flag was taken in the component's creation step, so the services must exist before the
  // scene's own components are created, not merely by the end of the load.
  EXPECT_TRUE(needs->sawAll);
  ASSERT_TRUE(engine::Scenes::Load("GamePlay"));  // as the driver's "load" does
  // Load only requests the change; the frame carries it out and points needs at the new component.
  Frames(1);
  EXPECT_TRUE(needs->sawAll);
  ASSERT_TRUE(world.LoadNow("GameControl", engine::LoadMode::Additive));
  ASSERT_TRUE(world.LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
  ExpectOneOfEach();
  // Two gameplay loads, one coin each; the other two loads add none.
  EXPECT_EQ(CurrencyController::Instance->TotalCoins(), 2);
}

TEST_F(StartupSceneTest, ServicesMadeOutsideASceneBuildKeepTheLogsOn) {
  engine::Log::SetEnabled(true);
  // With no scene build to delay creation, a switch value assigned after the component is created
  // would come too late to keep the logs on.
  EnsureLastingServices();
  EXPECT_TRUE(engine::Log::IsEnabled());
  ExpectOneOfEach();
}

TEST_F(StartupSceneTest, EveryClipIsMadeShortOrAsALoop) {
  ASSERT_TRUE(world.LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
  SoundController& s = *SoundController::instance;
  struct Case {
    // A reference to the controller's own field, so the table is valid only while that controller
    // lives.
    const engine::AudioClipPtr& clip;
    bool loop;
  };
  const Case cases[] = {
      {s.bgMusic, true},         {s.gamePlayMusic, true},    {s.birdsSound, true},
      {s.buttonClick, false},    {s.backClick, false},       {s.swooshSound, false},
      {s.achievement, false},    {s.achvmntUnlocked, false}, {s.levelComplete, false},
      {s.coinCollectSFX, false}, {s.coinPickSFX, false},     {s.carParked, false},
      {s.typingSound, false},    {s.winningBadge, false}};
  std::set<std::string> names;
  for (const Case& c : cases) {
    ASSERT_NE(c.clip, nullptr);
    names.insert(c.clip->name());
    const double length = c.clip->length();
    // The flag is this table's own sorting of the clips, and it decides which length limits apply.
    if (c.loop) {
      EXPECT_GE(length, 4.0) << c.clip->name();
      EXPECT_LE(length, 10.0) << c.clip->name();
    } else {
      EXPECT_LE(length, 2.0) << c.clip->name();
    }
    float peak = 0;
    // The largest sample in either direction: above 0.05 the clip is not near silence, and up to 1
    // it stays within full scale.
    for (float v : c.clip->samples()) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << c.clip->name();
    EXPECT_LE(peak, 1.0f) << c.clip->name();
  }
  // Fields sharing a clip name would make the set smaller than the table.
  EXPECT_EQ(names.size(), std::size(cases));
  EXPECT_LT(s.typingSound->length(), 0.05);  // a tick, short enough for one per letter
  // The vehicle group's "volume" follows the effect volume.
  s.SetSFXVolume(0.5f);
  EXPECT_NEAR(s.vehicleAudioMixer->volumeDb(), -6.0206f, 1e-3);
}

TEST_F(StartupSceneTest, StoredControlSchemeHoldsFromLaunch) {
  struct Case {
    const char* stored;  // nullptr: absent
    int scheme;          // 1 (tilt) is the scheme in force before, standing for "unchanged"
  };
  const Case cases[] = {{"SteeringWheel", 2}, {"Buttons", 0}, {"Gyro", 1},
                        {nullptr, 1},         {"", 1},        {"steeringwheel", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    // A fresh launch: no lasting services yet.
    for (auto* o : engine::AllObjects(true)) engine::Destroy(o);
    // Completes the destruction, so the next load finds no services and has to make them, which is
    // when the stored scheme is applied.
    Frames(1);
    vehicle::VehicleControls::SetScheme(1);
    if (c.stored) StoredKeys::Controls.Set(c.stored);
    ASSERT_TRUE(world.LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
    EXPECT_EQ(vehicle::VehicleControls::scheme(), c.scheme);
    // Leaves no key behind for the absent case.
    engine::Prefs::DeleteKey("Controls");
  }
  // Later loads leave a scheme chosen during play alone.
  StoredKeys::Controls.Set("SteeringWheel");
  vehicle::VehicleControls::SetScheme(0);
  // The services from the last case are still alive, so this load does not apply the stored
  // "SteeringWheel", which would give 2.
  ASSERT_TRUE(world.LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
  EXPECT_EQ(vehicle::VehicleControls::scheme(), 0);
}

}  // namespace
}  // namespace core_testing
