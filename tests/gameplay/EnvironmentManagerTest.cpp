// The environment start-up of the gameplay scene: the environment sets for the level and the
// control scene loaded on top, once per start of the gameplay scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CoreFixture.h"
#include "core/StoredKeys.h"
#include "gameplay/EnvironmentManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace {

using engine::SceneObject;

// Runs EnvironmentManager inside a small "GamePlay" scene that is built afresh on each load. The
// builder reads `managers` at that moment, so a test must set it before calling Start.
class EnvironmentManagerTest : public core_testing::CoreFixture {
 protected:
  EnvironmentManagerTest() {
    // The loader is static and outlives the scene, so it is reset here and again in TearDown; one
    // left from an earlier test could otherwise pass for a start-up already done.
    EnvironmentManager::controlSceneLoader.reset();
    engine::Scenes::Register("GamePlay", [this](engine::Scene&) {
      SceneObject* environment = engine::CreateObject("Environment");
      // Both sets begin switched off, so an active one can only have been switched on during
      // start-up.
      environment->SetActive(false);
      SceneObject* offRoad = engine::CreateObject("OffRoadEnv");
      offRoad->SetActive(false);
      for (int i = 0; i < managers; ++i) {
        auto* m = engine::CreateObject("Environment" + std::to_string(i))
                      ->AddComponent<EnvironmentManager>();
        m->environment = environment;
        m->offRoadEnv = offRoad;
      }
    });
  }
  void TearDown() override {
    CoreFixture::TearDown();
    EnvironmentManager::controlSceneLoader.reset();
  }
  // Kept out of the constructor so that one test can run without a control scene. The counter
  // shows how often the scene was really built.
  void RegisterControlScene() {
    engine::Scenes::Register("GameControl", [this](engine::Scene&) {
      ++controlBuilds;
      engine::CreateObject("GameUI");
    });
  }
  void Start(int level) {
    // The level is stored before the load because the manager picks the environment during
    // start-up. The extra frames give the control scene time to load.
    StoredKeys::Level.Set(level);
    engine::Scenes::Load("GamePlay");
    Frames(3);
  }
  static bool Active(const char* name) {
    SceneObject* o = engine::FindObject(name, true);
    // An object that is not found counts as not active.
    return o && o->activeInHierarchy();
  }

  int managers = 1;
  int controlBuilds = 0;
};

TEST_F(EnvironmentManagerTest, SetsTheEnvironmentForTheLevelAndLoadsTheControlSceneOncePerStart) {
  RegisterControlScene();
  // The pair 13 and 14 fixes where off-road begins; 17 is still inside and 20 is outside again.
  // Level 0 gets the plain environment. The ordinary environment is expected at every level,
  // off-road ones included.
  const struct {
    int level;
    bool offRoad;
  } cases[] = {{1, false}, {13, false}, {14, true}, {17, true}, {20, false}, {0, false}};
  int starts = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Start(c.level);
    ++starts;
    EXPECT_TRUE(Active("Environment"));
    EXPECT_EQ(Active("OffRoadEnv"), c.offRoad);
    // Equality with the number of starts catches both a skipped load and a double one.
    EXPECT_EQ(controlBuilds, starts);
    EXPECT_NE(engine::Scenes::Find("GameControl"), nullptr);
    // Finding both scenes shows that the control scene was added on top and did not replace the
    // gameplay scene.
    EXPECT_NE(engine::Scenes::Find("GamePlay"), nullptr);
  }
}

TEST_F(EnvironmentManagerTest, SecondStartUpInTheSceneDoesNotLoadTheControlSceneAgain) {
  RegisterControlScene();
  managers = 2;
  const std::uint64_t seq = engine::Log::Capture().NextSeq();
  Start(14);
  EXPECT_EQ(controlBuilds, 1);
  EXPECT_TRUE(Active("OffRoadEnv"));
  const auto lines = engine::Log::Capture().Since(seq).lines;
  // Two managers start in one scene: one loads the control scene, and the other is expected to
  // leave a single error line.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](auto& l) { return l.level == engine::LogLevel::Error; }),
            1);
  Start(3);  // a restart loads it again
  EXPECT_EQ(controlBuilds, 2);
}

TEST_F(EnvironmentManagerTest, MissingControlSceneIsReportedAndTheGameplaySceneRuns) {
  const std::uint64_t seq = engine::Log::Capture().NextSeq();
  // "GameControl" was never registered here, so the load must fail, and the first line logged from
  // this point on has to name that scene.
  Start(5);
  Frames(5);
  EXPECT_TRUE(Active("Environment"));
  EXPECT_EQ(engine::Scenes::Active()->name(), "GamePlay");
  const auto lines = engine::Log::Capture().Since(seq).lines;
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().text.find("GameControl"), std::string::npos);
}

}  // namespace
