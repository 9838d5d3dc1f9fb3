// The menu scene's navigation, each step with its sound, and the main menu's start.
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "core/SoundController.h"
#include "menus/MainMenu.h"
#include "platform/engine/Audio.h"
#include "remote/FirebaseHandler.h"

namespace menus_testing {
namespace {

using Names = std::vector<std::string>;

class ViewSwitcherTest : public MenuSceneFixture {};

TEST_F(ViewSwitcherTest, EveryNavigationStepShowsAndHidesItsViewsWithItsSound) {
  struct Step {
    const char* from;  // view to start on: "mainMenu", "vehicleSelection" or "levelSelection"
    const char* click;
    Names shown;
    const char* sound;
  };
  const Step steps[] = {
      {"mainMenu", "Play", {"vehicleSelection"}, "buttonClick"},
      {"mainMenu", "GarageBtn", {"vehicleSelection"}, "buttonClick"},
      {"mainMenu", "CoinsPlusBtn", {"mainMenu", "coinShopPanel"}, "buttonClick"},
      {"mainMenu", "settingBtn", {"mainMenu", "settingPanel"}, "buttonClick"},
      {"vehicleSelection", "NextBtn", {"levelSelection"}, "buttonClick"},
      {"vehicleSelection", "BackBtn", {"mainMenu"}, "backClick"},
      {"vehicleSelection", "CoinsPlusBtn", {"vehicleSelection", "coinShopPanel"}, "buttonClick"},
      {"levelSelection", "BackBtn", {"vehicleSelection"}, "backClick"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.from) + " / " + step.click);
    LoadMenu();
    UIViewController& views = *UIViewController::Instance;
    views.mainMenu->SetActive(std::string(step.from) == "mainMenu");
    views.vehicleSelection->SetActive(std::string(step.from) == "vehicleSelection");
    views.levelSelection->SetActive(std::string(step.from) == "levelSelection");
    Device().ClearHistory();
    ASSERT_TRUE(Click(step.click));
    Frames(1);
    EXPECT_EQ(ShownViews(), step.shown);
    EXPECT_EQ(LastClick(), step.sound);
  }
  // The panels' own back buttons.
  const std::pair<const char*, const char*> closes[] = {{"coinShopPanel", "BackCoinShopBtn"},
                                                        {"settingPanel", "BackBtn"}};
  for (auto [panel, close] : closes) {
    SCOPED_TRACE(panel);
    LoadMenu();
    engine::FindObject(panel, true)->SetActive(true);
    Device().ClearHistory();
    ASSERT_TRUE(engine::FindObject(panel)
                    ->FindChild(std::string("panel/") + close)
                    ->GetComponent<engine::Button>()
                    ->Press());
    Frames(1);
    EXPECT_EQ(ShownViews(), Names{"mainMenu"});
    EXPECT_EQ(LastClick(), "backClick");
  }
}

TEST_F(ViewSwitcherTest, OpenAndCloseReachOnlyTheViewsOfThisScene) {
  LoadMenu();
  UIViewController& views = *UIViewController::Instance;
  views.OpenViews(Views::LevelComplete);
  views.CloseViews(Views::LevelComplete);
  views.OpenViews(static_cast<Views>(3));
  EXPECT_EQ(ShownViews(), Names{"mainMenu"});
  views.OpenViews(Views::Settings);
  views.CloseViews(Views::MainMenu);
  EXPECT_EQ(ShownViews(), Names{"settingPanel"});
  views.ShowInter();  // no ads controller: nothing happens
  // The daily rewards panel closes as it opens.
  views.CloseViews(Views::Settings);
  views.OpenViews(Views::dailyRewards);
  EXPECT_EQ(ShownViews(), Names{"dailyRewardPanel"});
  views.CloseViews(Views::dailyRewards);
  EXPECT_EQ(ShownViews(), Names{});
}

TEST_F(ViewSwitcherTest, TheMenuStartsItsMusicAtTheStoredVolumeAndLiftsThePause) {
  engine::Audio::SetPaused(true);  // the player left a paused level
  StoredKeys::MusicVolume.Set(0.0f);
  LoadMenu();
  Frames(2);
  EXPECT_FALSE(engine::Audio::IsPaused());
  SoundController& sound = *SoundController::instance;
  EXPECT_EQ(sound.musicSource->clip(), sound.bgMusic);
  EXPECT_TRUE(sound.musicSource->isPlaying());
  EXPECT_FLOAT_EQ(sound.musicSource->volume(), 0);
  EXPECT_FLOAT_EQ(StoredKeys::MusicVol.Get(), 0);
  Device().ClearHistory();
  ASSERT_TRUE(Click("settingBtn"));
  Frames(1);
  EXPECT_EQ(LastClick(), "buttonClick") << "menu sounds are heard again";
}

TEST_F(ViewSwitcherTest, ButtonsSendTheirEventsWhenAnalyticsIsThereAndWorkWithoutIt) {
  struct Case {
    const char* click;
    const char* event;
  };
  const Case cases[] = {{"CoinsPlusBtn", "ShopBtnClick"},  {"DailyReward", "DailyRewardBtnClick"},
                        {"settingBtn", "SettingBtnClick"}, {"RateUs", "RateUsBtnClick"},
                        {"MoreGames", "MoreGameBtnClick"}, {"Exitbtn", "ExitBtnClick"},
                        {"ExitNoBtn", "ExitNoBtnClick"},   {"Play", "GaragePanelActive"}};
  for (bool withSender : {false, true}) {
    SCOPED_TRACE(withSender ? "with an analytics sender" : "without");
    LoadMenu();
    if (withSender) {
      engine::SceneObject* o = engine::CreateObject("FirebaseHandler");
      FirebaseHandler::instance = o->AddComponent<FirebaseHandler>();
    }
    engine::Application::ClearOpenedUrls();
    for (const Case& c : cases) {
      const auto seq = engine::Log::Capture().NextSeq();
      ASSERT_TRUE(Click(c.click)) << c.click;
      EXPECT_EQ(Logged(seq, c.event), withSender) << c.click;
    }
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 2u);  // rate us, more games
    FirebaseHandler::instance.reset();
  }
}

TEST_F(ViewSwitcherTest, ExitAsksFirstAndYesQuits) {
  LoadMenu();
  ASSERT_TRUE(Click("Exitbtn"));
  EXPECT_TRUE(Shown("exitPanel"));
  EXPECT_FALSE(engine::Application::QuitRequested());
  ASSERT_TRUE(Click("ExitNoBtn"));
  EXPECT_FALSE(Shown("exitPanel"));
  ASSERT_TRUE(Click("Exitbtn"));
  ASSERT_TRUE(Click("ExitYesBtn"));
  EXPECT_TRUE(engine::Application::QuitRequested());
  engine::Application::ClearQuitRequest();
}

}  // namespace
}  // namespace menus_testing
