// The way from one level to the next as a new player meets it: a fresh install plays level 1
// and then level 2, reports each level under one number, and writes no error on the way; bad
// stored values are reported once and played safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameplayHost.h"
#include "gameplay/GameManager.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Ui.h"
#include "platform/engine/ui/UiQueries.h"
#include "platform/vehicle/VehicleDrive.h"
#include "remote/FirebaseHandler.h"

namespace content::testing {
namespace {

class LevelSequenceTest : public GameplayHost {
 protected:
  LevelSequenceTest() {
    engine::SceneObject* sender = engine::CreateObject("FirebaseHandler");
    FirebaseHandler::instance = sender->AddComponent<FirebaseHandler>();
    engine::KeepAcrossScenes(sender);
  }
  ~LevelSequenceTest() override { FirebaseHandler::instance.reset(); }

  void LoadGamePlay() {
    ASSERT_TRUE(host_->world().LoadNow(std::string(kGamePlayScene), engine::LoadMode::Single));
    host_->Step();
  }
  // Ends the level and waits for the panel's way on.
  void FinishLevel() {
    ASSERT_TRUE(GameManager::Instance);
    GameManager::Instance->LevelComplete();
    for (int i = 0; i < 1000 && !engine::FindButtonByText("NEXT"); ++i) host_->Step();
    ASSERT_TRUE(engine::FindButtonByText("NEXT"));
  }
  static std::vector<engine::LogLine> LinesSince(std::uint64_t seq) {
    return engine::Log::Capture().Since(seq).lines;
  }
  static int Errors(const std::vector<engine::LogLine>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& l) {
      return l.level == engine::LogLevel::Error;
    }));
  }
};

TEST_F(LevelSequenceTest, AFreshInstallPlaysLevelOneThenLevelTwo) {
  const std::uint64_t from = engine::Log::Capture().NextSeq();
  LoadGamePlay();
  ASSERT_FALSE(engine::Prefs::HasKey("Level"));
  EXPECT_EQ(1, GameManager::Instance->level());
  FinishLevel();
  ASSERT_TRUE(engine::FindButtonByText("NEXT")->Press());
  host_->Steps(2);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(2, GameManager::Instance->level());
  EXPECT_EQ(2, engine::Prefs::GetInt("Level", 0));

  const std::vector<engine::LogLine> lines = LinesSince(from);
  EXPECT_EQ(0, Errors(lines)) << "a fresh install is the normal state";
  // Level 1's events all carry its number, from the start to the end.
  std::vector<std::string> events;
  for (const auto& line : lines)
    if (line.text.rfind("Level", 0) == 0) events.push_back(line.text);
  EXPECT_NE(std::find(events.begin(), events.end(), "Level1Started"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Level1Completed"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Level2Started"), events.end());
  for (const std::string& e : events) EXPECT_EQ(e.find("Level0"), std::string::npos) << e;
}

TEST_F(LevelSequenceTest, BadStoredValuesAreReportedOnceAndPlayedSafely) {
  struct Case {
    int level, vehicle;
    int playedLevel;
    int errors;  // error lines written by the level start
  };
  const Case cases[] = {
      {25, 0, 20, 1},  // above the levels: the last one
      {-3, 0, 1, 1},   // below: the first one
      {2, 7, 2, 1},    // a truck the garage cannot store: truck 0
      {4, -1, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Level " + std::to_string(c.level) + " Vehicle " + std::to_string(c.vehicle));
    engine::Prefs::SetInt("Level", c.level);
    engine::Prefs::SetInt("Vehicle", c.vehicle);
    const std::uint64_t from = engine::Log::Capture().NextSeq();
    LoadGamePlay();
    host_->Steps(10);
    EXPECT_EQ(c.errors, Errors(LinesSince(from)));
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(c.playedLevel, GameManager::Instance->level());
    ASSERT_TRUE(GameManager::Instance->truck) << "a truck is always created";
    EXPECT_EQ(0, GameManager::Instance->truck->GetComponent<vehicle::VehicleDrive>()->tuning().id);
  }
}

}  // namespace
}  // namespace content::testing
