// Level selection: which buttons open, the loading panel, and the level handed to "GamePlay".
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "ads/AdsController.h"
#include "menus/LevelSelection.h"
#include "remote/FirebaseHandler.h"

namespace menus_testing {
namespace {

class LevelSelectionTest : public MenuSceneFixture {
 protected:
  LevelSelection& OpenLevels() {
    UIViewController::Instance->mainMenu->SetActive(false);
    UIViewController::Instance->levelSelection->SetActive(true);
    return *engine::FindObjectOfType<LevelSelection>();
  }
  // Which of the twenty buttons a player can press, as "1" for open and "0" for locked; the
  // lock sign must agree.
  static std::string OpenPattern(const LevelSelection& view) {
    std::string pattern;
    for (const auto& level : view.levels) {
      const bool open = level->GetComponent<engine::Button>()->IsInteractable();
      EXPECT_EQ(level->GetChild(1)->activeSelf(), !open) << level->name();
      pattern += open ? '1' : '0';
    }
    return pattern;
  }
};

TEST_F(LevelSelectionTest, StoredUnlockedLevelOpensThatManyButtonsAndNeverMore) {
  struct Case {
    int stored;  // -1: absent
    int open;
    int storedAfter;
  };
  const Case cases[] = {{-1, 1, 1}, {0, 1, 1}, {-5, 1, 1}, {3, 3, 3}, {20, 20, 20}, {21, 20, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs::DeleteKey("UnlockedLevel");
    if (c.stored != -1) StoredKeys::UnlockedLevel.Set(c.stored);
    LoadMenu();
    LevelSelection& view = OpenLevels();
    ASSERT_EQ(view.levels.size(), 20u);
    EXPECT_EQ(OpenPattern(view), std::string(c.open, '1') + std::string(20 - c.open, '0'));
    EXPECT_EQ(StoredKeys::UnlockedLevel.Get(), c.storedAfter);
  }
}

TEST_F(LevelSelectionTest, ShowingTheViewAgainKeepsTwentyButtonsAndOpensNewlyWonLevels) {
  LoadMenu();
  LevelSelection& view = OpenLevels();
  for (int i = 0; i < 5; ++i) {
    UIViewController::Instance->levelSelection->SetActive(false);
    UIViewController::Instance->levelSelection->SetActive(true);
  }
  EXPECT_EQ(view.levels.size(), 20u);
  StoredKeys::UnlockedLevel.Set(2);
  UIViewController::Instance->levelSelection->SetActive(false);
  UIViewController::Instance->levelSelection->SetActive(true);
  EXPECT_EQ(OpenPattern(view), "11" + std::string(18, '0'));
}

TEST_F(LevelSelectionTest, PickingALevelWithoutAdsShowsLoadingAndStartsThatLevel) {
  StoredKeys::UnlockedLevel.Set(5);
  LoadMenu();
  engine::SceneObject* sender = engine::CreateObject("FirebaseHandler");
  FirebaseHandler::instance = sender->AddComponent<FirebaseHandler>();
  OpenLevels();
  EXPECT_FALSE(Click("Level6")) << "a locked level cannot be pressed";
  const auto seq = engine::Log::Capture().NextSeq();
  ASSERT_TRUE(Click("Level3"));
  EXPECT_EQ(StoredKeys::Level.Get(), 3);
  EXPECT_TRUE(Logged(seq, "Level3Selected"));
  // The ad moment: the ads controller's loading screen for 2 s; with no ad to show it goes
  // down, the level's loading screen comes up and the level loads.
  EXPECT_TRUE(Shown("AdLoading"));
  EXPECT_EQ(gamePlayLoads, 0);
  Frames(130);
  EXPECT_EQ(gamePlayLoads, 1);
  EXPECT_EQ(ActiveScene(), "GamePlay");
  FirebaseHandler::instance.reset();
}

TEST_F(LevelSelectionTest, WithAnAdsControllerTheLevelWaitsForItsLoadingScreenInRealTime) {
  LoadMenu();
  AdsController* ads = AdsController::Instance();
  if (!ads) ads = engine::CreateObject("AdsController")->AddComponent<AdsController>();
  if (!ads->_LoadingScreen)
    ads->_LoadingScreen = engine::CreateObject("_LoadingScreen", ads->gameObject());
  engine::SceneObject* screen = ads->_LoadingScreen.get();
  screen->SetActive(false);
  OpenLevels();
  ASSERT_TRUE(Click("Level1"));
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(Shown("loading"));
  engine::Time::setTimeScale(0);  // real time: a paused game still gets its interstitial moment
  Seconds(1.9);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(gamePlayLoads, 0);
  Seconds(0.2);
  EXPECT_FALSE(screen->activeSelf()) << "no interstitial to show: the controller took it down";
  Frames(2);
  EXPECT_EQ(gamePlayLoads, 1);
  engine::Time::setTimeScale(1);
}

}  // namespace
}  // namespace menus_testing
