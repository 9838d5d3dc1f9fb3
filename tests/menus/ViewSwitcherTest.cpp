// The menu scene's navigation, each step with its sound, and the main menu's start.
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "core/SoundController.h"
#include "engine/ui/PauseKey.h"
#include "menus/MainMenu.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ui/UiQueries.h"
#include "remote/FirebaseHandler.h"

namespace menus_testing {
namespace {

using Names = std::vector<std::string>;

// Navigates the real menu scene by pressing named buttons, calling the view switcher or sending
// the back key, and compares the views left showing with an expected list. That list comes from
// ShownViews in its own fixed order, main menu first and daily rewards last, so expected names
// must be written in the same order. The exit question and the prize notice are not part of it and
// are checked separately.
class ViewSwitcherTest : public MenuSceneFixture {};

TEST_F(ViewSwitcherTest, EveryNavigationStepShowsAndHidesItsViewsWithItsSound) {
  struct Step {
    const char* from;  // view to start on: "mainMenu", "vehicleSelection" or "levelSelection"
    const char* click;
    Names shown;
    const char* sound;
  };
  // Views replace one another, while panels open on top of their view, which is why the coin shop
  // and the settings are listed together with the view beneath.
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
    // Exactly one view is left active, because names such as BackBtn and CoinsPlusBtn occur in
    // more than one view and Click has to find the one on the starting view.
    views.mainMenu->SetActive(std::string(step.from) == "mainMenu");
    views.vehicleSelection->SetActive(std::string(step.from) == "vehicleSelection");
    views.levelSelection->SetActive(std::string(step.from) == "levelSelection");
    // Loading may have left sounds in the history; after this LastClick can only report the step's
    // own button.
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
    // Activated directly instead of through its button, so no opening click stands in the history.
    engine::FindObject(panel, true)->SetActive(true);
    Device().ClearHistory();
    // Looked up by its path inside the panel, since a search for "BackBtn" alone could find the
    // button of another view.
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
  // The menu scene has no such view, so opening and closing it must leave the main menu as it was.
  // The same goes for the bare value 3 below.
  views.OpenViews(Views::LevelComplete);
  views.CloseViews(Views::LevelComplete);
  views.OpenViews(static_cast<Views>(3));
  EXPECT_EQ(ShownViews(), Names{"mainMenu"});
  views.OpenViews(Views::Settings);
  // Opening a view does not close the others, and closing touches only the one named: the settings
  // panel stays up without the main menu under it.
  views.CloseViews(Views::MainMenu);
  EXPECT_EQ(ShownViews(), Names{"settingPanel"});
  views.ShowInter();  // no ads controller: nothing happens
  // The daily rewards panel closes as it opens.
  views.CloseViews(Views::Settings);
  views.OpenViews(Views::dailyRewards);
  EXPECT_EQ(ShownViews(), Names{"dailyRewardPanel"});
  views.CloseViews(Views::dailyRewards);
  // The main menu was closed further up, and closing a panel does not bring it back, so nothing is
  // left.
  EXPECT_EQ(ShownViews(), Names{});
}

TEST_F(ViewSwitcherTest, TheMenuStartsItsMusicAtTheStoredVolumeAndLiftsThePause) {
  engine::Audio::SetPaused(true);  // the player left a paused level
  // Zero is the telling value: an empty store puts the music slider at 1, so a stored zero
  // mistaken for "not set" would be heard.
  StoredKeys::MusicVolume.Set(0.0f);
  LoadMenu();
  Frames(2);
  EXPECT_FALSE(engine::Audio::IsPaused());
  SoundController& sound = *SoundController::instance;
  EXPECT_EQ(sound.musicSource->clip(), sound.bgMusic);
  // The music runs even at volume zero, so raising the volume later needs no new start.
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
  // The order matters, as Click needs an active button: ExitNoBtn appears only once Exitbtn has
  // been pressed, and Play comes last because it leaves the main menu. Panels opened on the way do
  // not block the later clicks, since Click presses the button itself and not a point on the
  // screen.
  const Case cases[] = {{"CoinsPlusBtn", "ShopBtnClick"},  {"DailyReward", "DailyRewardBtnClick"},
                        {"settingBtn", "SettingBtnClick"}, {"RateUs", "RateUsBtnClick"},
                        {"MoreGames", "MoreGameBtnClick"}, {"Exitbtn", "ExitBtnClick"},
                        {"ExitNoBtn", "ExitNoBtnClick"},   {"Play", "GaragePanelActive"}};
  for (bool withSender : {false, true}) {
    SCOPED_TRACE(withSender ? "with an analytics sender" : "without");
    LoadMenu();
    // Added after LoadMenu, which destroys any sender it finds and clears the instance.
    if (withSender) {
      engine::SceneObject* o = engine::CreateObject("FirebaseHandler");
      FirebaseHandler::instance = o->AddComponent<FirebaseHandler>();
    }
    engine::Application::ClearOpenedUrls();
    for (const Case& c : cases) {
      // Taken anew for each click, so an event logged by an earlier button cannot satisfy the
      // check.
      const auto seq = engine::Log::Capture().NextSeq();
      ASSERT_TRUE(Click(c.click)) << c.click;
      EXPECT_EQ(Logged(seq, c.event), withSender) << c.click;
    }
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 2u);  // rate us, more games
    // Clears the shared pointer so that the sender of this pass is not found by whatever runs
    // next.
    FirebaseHandler::instance.reset();
  }
}

TEST_F(ViewSwitcherTest, ExitAsksFirstAndYesQuits) {
  LoadMenu();
  ASSERT_TRUE(Click("Exitbtn"));
  EXPECT_TRUE(Shown("exitPanel"));
  // The first press only opens the question; the request to quit has to wait for the yes.
  EXPECT_FALSE(engine::Application::QuitRequested());
  ASSERT_TRUE(Click("ExitNoBtn"));
  EXPECT_FALSE(Shown("exitPanel"));
  ASSERT_TRUE(Click("Exitbtn"));
  ASSERT_TRUE(Click("ExitYesBtn"));
  EXPECT_TRUE(engine::Application::QuitRequested());
  engine::Application::ClearQuitRequest();
}

// The back key (Escape, the gamepad's east button) works the back or close button on top: the
// panel over a view closes before the view goes back, and the main menu asks before leaving
// (the question's own back press answers no).
TEST_F(ViewSwitcherTest, TheBackKeyClosesWhatIsOnTop) {
  struct Case {
    const char* from;            // view to start on
    const char* open;            // a button pressed first ("" for none)
    std::vector<Names> presses;  // what shows after each back press ("exit": the question)
  };
  // "exit" is no name from ShownViews; the loop below appends it while exitPanel shows, always
  // after the views.
  const Names menuAsking{"mainMenu", "exit"};
  // Each list is a walk back to the main menu, then the question, then its answer. From
  // levelSelection that takes four presses: vehicle selection, main menu, question asked, question
  // closed.
  const Case cases[] = {
      {"mainMenu", "settingBtn", {{"mainMenu"}, menuAsking, {"mainMenu"}}},
      {"mainMenu", "CoinsPlusBtn", {{"mainMenu"}, menuAsking, {"mainMenu"}}},
      {"mainMenu", "DailyReward", {{"mainMenu"}, menuAsking, {"mainMenu"}}},
      {"vehicleSelection",
       "CoinsPlusBtn",
       {{"vehicleSelection"}, {"mainMenu"}, menuAsking, {"mainMenu"}}},
      {"levelSelection", "", {{"vehicleSelection"}, {"mainMenu"}, menuAsking, {"mainMenu"}}},
  };
  // Both inputs run the same cases, so the key and the gamepad button cannot drift apart.
  for (bool gamepad : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(gamepad ? "gamepad " : "Escape ") + c.from + " / " + c.open);
      LoadMenu();
      UIViewController& views = *UIViewController::Instance;
      views.mainMenu->SetActive(std::string(c.from) == "mainMenu");
      views.vehicleSelection->SetActive(std::string(c.from) == "vehicleSelection");
      views.levelSelection->SetActive(std::string(c.from) == "levelSelection");
      if (*c.open) {
        ASSERT_TRUE(Click(c.open));
      }
      Frames(1);
      for (std::size_t press = 0; press < c.presses.size(); ++press) {
        if (gamepad)
          engine::InterfaceButtonDown(engine::GamepadButton::East);
        else
          engine::InterfaceKeyDown(engine::Key::Escape);
        // One frame per press, so that each press acts on what the previous one left on top.
        Frames(1);
        Names shown = ShownViews();
        if (Shown("exitPanel")) shown.push_back("exit");
        EXPECT_EQ(shown, c.presses[press]) << "after back press " << press + 1;
      }
      // The last press of each case falls on the open question, which must take it as a no.
      EXPECT_FALSE(engine::Application::QuitRequested());
    }
  }
}

// While the prize notice shows, nothing else on the daily panel takes a click, and the back key
// closes the notice before the panel.
TEST_F(ViewSwitcherTest, ThePrizeNoticeHoldsThePanelUntilItIsClosed) {
  LoadMenu();
  ASSERT_TRUE(Click("DailyReward"));
  Frames(1);
  ASSERT_TRUE(Click("ClaimDaily"));
  Frames(1);
  ASSERT_TRUE(Shown("notice"));
  // The same size goes into the rectangles and into the pick, so that both use the same pixels.
  const engine::Vec2 screen = engine::Input::screenSize();
  for (const char* covered : {"ClaimTimed", "CloseDailyRewards", "day1", "day7"}) {
    const engine::Vec2 at = engine::ScreenRectOf(*engine::FindObject(covered), screen).center();
    // Asks what a pointer at that spot would reach. Click would prove nothing here, because it
    // presses a button by name even when something covers it.
    const engine::Selectable* reached = engine::PickSelectable(at, screen);
    // Reaching nothing is fine, and so is the notice's own close button, which may lie over the
    // spot.
    EXPECT_TRUE(!reached || reached->gameObject()->name() == "CloseNotice") << covered;
  }
  engine::InterfaceKeyDown(engine::Key::Escape);
  Frames(1);
  EXPECT_FALSE(Shown("notice"));
  // The extra parentheses are needed because the macro would otherwise split its arguments at the
  // comma inside the braces.
  EXPECT_EQ(ShownViews(), (Names{"mainMenu", "dailyRewardPanel"}));
  engine::InterfaceKeyDown(engine::Key::Escape);
  Frames(1);
  EXPECT_EQ(ShownViews(), Names{"mainMenu"});
}

}  // namespace

}  // namespace menus_testing
