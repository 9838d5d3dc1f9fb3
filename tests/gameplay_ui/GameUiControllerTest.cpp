// The in-game interface: driving-side layout, pause and its ad moment, leaving the level,
// analytics events and the coin counter's pool of flying coins.
#include "GameUiFixture.h"
#include "ads/AdsController.h"
#include "engine/ui/PauseKey.h"
#include "platform/engine/Application.h"
#include "platform/tween/Tween.h"

namespace gameplay_ui_testing {
namespace {

using engine::Vec2;

class GameUiControllerTest : public GameUiFixture {
 protected:
  // An ads controller in the scene, with its interstitial loading screen.
  AdsController* AddAdsController() {
    engine::SceneObject* object = engine::CreateObject("AdsController");
    auto* ads = object->AddComponent<AdsController>();
    engine::SceneObject* overlay = engine::CreateObject("_LoadingScreen", object);
    overlay->SetActive(false);
    ads->_LoadingScreen = overlay;
    return ads;
  }
  // Adds the analytics sender (lasting, as at run time); its event names reach the log.
  void AddAnalytics() {
    engine::SceneObject* object = engine::CreateObject("FirebaseHandler");
    FirebaseHandler::instance = object->AddComponent<FirebaseHandler>();
    engine::KeepAcrossScenes(object);
  }
};

struct Placement {
  Vec2 position;
  Vec2 anchor;
};
struct DriveSideCase {
  const char* side;  // nullptr: never stored
  bool applied;
  Placement race, brake, left, right, steering;
};

TEST_F(GameUiControllerTest, DriveSideLaysOutTheControlsFromTheTable) {
  const Placement none{};
  const DriveSideCase cases[] = {
      {"right",
       true,
       {{-183, 175}, {1, 0}},
       {{-443.1211f, 175}, {1, 0}},
       {{183, 175}, {0, 0}},
       {{443.1211f, 175}, {0, 0}},
       {{313, 255}, {0, 0}}},
      {"left",
       true,
       {{421, 175}, {0, 0}},
       {{160.8789f, 175}, {0, 0}},
       {{-462.1211f, 175}, {1, 0}},
       {{-202, 175}, {1, 0}},
       {{-304, 255}, {1, 0}}},
      {nullptr, false, none, none, none, none, none},
      {"Right", false, none, none, none, none, none},
  };
  GameUIController* ui = LoadUi();
  const char* names[] = {"raceBtn", "brakeBtn", "leftBtn", "rightBtn", "steering"};
  for (const DriveSideCase& c : cases) {
    SCOPED_TRACE(c.side ? c.side : "(never stored)");
    if (c.side)
      StoredKeys::DriveSide.Set(c.side);
    else
      engine::Prefs::DeleteKey(StoredKeys::DriveSide.name());
    // A marker layout shows whether the call changed anything.
    for (const char* name : names) {
      auto* rect = Find(name)->GetComponent<engine::RectTransform>();
      rect->anchoredPosition = {7, 7};
      rect->SetAnchor({0.5f, 0.5f});
    }
    ui->SetDriveSide();
    const Placement* expected[] = {&c.race, &c.brake, &c.left, &c.right, &c.steering};
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(names[i]);
      auto* rect = Find(names[i])->GetComponent<engine::RectTransform>();
      const Placement want = c.applied ? *expected[i] : Placement{{7, 7}, {0.5f, 0.5f}};
      EXPECT_EQ(rect->anchoredPosition, want.position);
      EXPECT_EQ(rect->anchorMin, want.anchor);
      EXPECT_EQ(rect->anchorMax, want.anchor);
    }
  }
}

TEST_F(GameUiControllerTest, StoredSideIsAppliedAtStartAndAgainOnResume) {
  StoredKeys::DriveSide.Set("left");
  LoadUi();
  auto* race = Find("raceBtn")->GetComponent<engine::RectTransform>();
  EXPECT_EQ(race->anchoredPosition, Vec2(421, 175));
  StoredKeys::DriveSide.Set("right");  // changed in the settings meanwhile
  ASSERT_TRUE(Click("PauseBtn"));
  ASSERT_TRUE(Click("pauseDialog/ResumeBtn"));
  EXPECT_EQ(race->anchoredPosition, Vec2(-183, 175));
  EXPECT_EQ(race->anchorMin, Vec2(1, 0));
}

TEST_F(GameUiControllerTest, WithoutAdsControllerPauseShowsThePanelAtOnce) {
  lines[0] = "Drive";
  LoadUi();
  ASSERT_TRUE(Click("PauseBtn"));
  EXPECT_TRUE(Active("pauseDialog"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(engine::Audio::IsPaused());
  ASSERT_TRUE(Click("pauseDialog/ResumeBtn"));
  EXPECT_FALSE(Active("pauseDialog"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(engine::Audio::IsPaused());
}

TEST_F(GameUiControllerTest, LeavingTheWindowDuringPlayOpensThePausePanel) {
  AddAdsController();  // no ad moment when the player is away
  LoadUi();
  engine::Application::NotifyFocus(true);
  EXPECT_TRUE(Active("pauseDialog"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(engine::Audio::IsPaused());
  engine::Application::NotifyFocus(false);  // back: the panel waits for the player
  EXPECT_TRUE(Active("pauseDialog"));
  ASSERT_TRUE(Click("pauseDialog/ResumeBtn"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // Over the level-complete panel nothing changes.
  Find("levelCompleteDialog")->SetActive(true);
  engine::Application::NotifyFocus(true);
  EXPECT_FALSE(Active("pauseDialog"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  engine::Application::NotifyFocus(false);
}

TEST_F(GameUiControllerTest, KeysAndTheGamepadWorkThePanels) {
  engine::ClearFocus();
  LoadUi(3);
  // While driving the focus has nowhere to go: the driving controls are not in it.
  engine::InterfaceKeyDown(engine::Key::Down);
  EXPECT_FALSE(engine::FocusedSelectable());
  engine::InterfaceKeyDown(engine::Key::Escape);
  ASSERT_TRUE(Active("pauseDialog"));
  // Resume is first; down twice reaches home, up once restart, Enter presses it.
  for (engine::Key key : {engine::Key::Down, engine::Key::Down, engine::Key::Down, engine::Key::Up})
    engine::InterfaceKeyDown(key);
  ASSERT_TRUE(engine::FocusedSelectable());
  EXPECT_EQ(engine::FocusedSelectable()->gameObject()->name(), "RestartBtn");
  // Resumed and paused again: the panel comes back without a focus, so Enter presses nothing
  // the player has not chosen anew.
  engine::InterfaceKeyDown(engine::Key::Escape);
  ASSERT_FALSE(Active("pauseDialog"));
  EXPECT_FALSE(engine::FocusedSelectable());
  engine::InterfaceKeyDown(engine::Key::Escape);
  ASSERT_TRUE(Active("pauseDialog"));
  EXPECT_FALSE(engine::FocusedSelectable());
  for (engine::Key key : {engine::Key::Down, engine::Key::Down, engine::Key::Down, engine::Key::Up})
    engine::InterfaceKeyDown(key);
  ASSERT_TRUE(engine::FocusedSelectable());
  EXPECT_EQ(engine::FocusedSelectable()->gameObject()->name(), "RestartBtn");
  engine::InterfaceButtonDown(engine::GamepadButton::South);
  EXPECT_TRUE(Active("loading"));
  Step(2);
  EXPECT_EQ(ActiveScene(), "GamePlay");

  // Behind the level-complete panel the pause button is out of reach: Start changes nothing.
  LoadUi(3);
  Find("levelCompleteDialog")->SetActive(true);
  engine::InterfaceButtonDown(engine::GamepadButton::Start);
  engine::InterfaceKeyDown(engine::Key::Escape);
  EXPECT_FALSE(Active("pauseDialog"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameUiControllerTest, PauseFreezesGameTimeWhileTheRealTimeAdMomentRuns) {
  AdsController* ads = AddAdsController();
  lines[0] = "ABCDEFGHIJ";
  LoadUi();
  Wait(0.1);
  ASSERT_EQ(Label("writer/dialogText"), "AB");
  ASSERT_TRUE(Click("PauseBtn"));
  Wait(1.0);  // real time runs on; the typewriter's game-time waits stand still
  EXPECT_TRUE(ads->_LoadingScreen->activeSelf());
  EXPECT_FALSE(Active("pauseDialog"));
  EXPECT_EQ(Label("writer/dialogText"), "AB");
  Wait(1.1);  // after 2 s the interstitial is asked for; refused, the overlay comes down
  EXPECT_FALSE(ads->_LoadingScreen->activeSelf());
  EXPECT_TRUE(Active("pauseDialog"));
  EXPECT_EQ(Label("writer/dialogText"), "AB");
  ASSERT_TRUE(Click("pauseDialog/ResumeBtn"));
  Wait(0.05);
  EXPECT_EQ(Label("writer/dialogText"), "ABC");
}

struct LeaveCase {
  const char* button;
  int level;
  const char* scene;
  int levelAfter;
  const char* event;  // nullptr: no event
};

TEST_F(GameUiControllerTest, LeavingTheLevelLoadsTheRightSceneAndReportsIt) {
  const LeaveCase cases[] = {
      {"pauseDialog/HomeBtn", 3, "MainMenu", 3, "Level3GotoMainMenu"},
      {"pauseDialog/RestartBtn", 3, "GamePlay", 3, "Level3Restarted"},
      {"levelCompleteDialog/NextBtn", 3, "GamePlay", 4, nullptr},
      {"levelCompleteDialog/NextBtn", 20, "MainMenu", 20, nullptr},
  };
  AddAnalytics();
  AddAdsController();  // present, but with no ads available nothing waits
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
    LoadUi(c.level);
    // Paused, with both panels up (the buttons take clicks only when shown).
    engine::Time::setTimeScale(0);
    Find("pauseDialog")->SetActive(true);
    Find("levelCompleteDialog")->SetActive(true);
    Find("levelCompleteDialog/NextBtn")->SetActive(true);
    const auto seq = engine::Log::Capture().NextSeq();
    ASSERT_TRUE(Click(c.button));
    EXPECT_TRUE(Active("loading"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Step(2);
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(StoredKeys::Level.Get(), c.levelAfter);
    if (c.event) {
      EXPECT_EQ(LinesEqual(seq, c.event), 1);
    }
  }
}

struct FailedLeaveCase {
  const char* panel;
  const char* button;
  int level;
  const char* missing;  // the scene that cannot be loaded
  float timeScale;      // the game's before and after: a paused game stays paused
};

TEST_F(GameUiControllerTest, AFailedLoadLeavesThePlayerOnAUsablePanel) {
  const FailedLeaveCase cases[] = {
      {"pauseDialog", "HomeBtn", 3, "MainMenu", 0},
      {"pauseDialog", "RestartBtn", 3, "GamePlay", 0},
      {"levelCompleteDialog", "HomeBtn", 3, "MainMenu", 1},
      {"levelCompleteDialog", "NextBtn", 20, "MainMenu", 1},
      {"levelCompleteDialog", "NextBtn", 4, "GamePlay", 1},
  };
  for (const FailedLeaveCase& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + "/" + c.button + " to " + c.missing);
    unloadable = {"MainMenu", "GamePlay"};
    LoadUi(c.level);
    engine::Time::setTimeScale(c.timeScale);
    engine::Audio::SetPaused(c.timeScale == 0);
    engine::SceneObject* panel = Find(c.panel);
    panel->SetActive(true);
    const std::string path = std::string(c.panel) + "/" + c.button;
    Find(path)->SetActive(true);
    const auto seq = engine::Log::Capture().NextSeq();
    ASSERT_TRUE(Click(path));
    Step(3);
    EXPECT_EQ(
        LinesEqual(seq, std::string("Scene \"") + c.missing + "\" cannot be loaded: no such scene"),
        1);
    EXPECT_FALSE(Active("loading"));
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    EXPECT_EQ(engine::Audio::IsPaused(), c.timeScale == 0);
    EXPECT_EQ(StoredKeys::Level.Get(), c.level) << "the level stays what it was";
    // The panel's button is on top again and takes the next click.
    auto* button = Find(path)->GetComponent<engine::Button>();
    const engine::Vec2 screen{1920, 1080};
    EXPECT_EQ(engine::PickSelectable(engine::ScreenRectOf(*button->gameObject(), screen).center(),
                                     screen),
              button);
    EXPECT_TRUE(Click(path));
    Step(2);
    EXPECT_FALSE(Active("loading"));
    engine::Time::setTimeScale(1);
    engine::Audio::SetPaused(false);
  }
}

TEST_F(GameUiControllerTest, ReportsStartPauseAndResumeOnlyWhenASenderExists) {
  auto seq = engine::Log::Capture().NextSeq();
  LoadUi(5);
  EXPECT_EQ(LinesEqual(seq, "Level5Started"), 0);
  engine::Scenes::Load("GamePlay");
  Step(1);
  AddAnalytics();
  seq = engine::Log::Capture().NextSeq();
  LoadUi(5);
  ASSERT_TRUE(Click("PauseBtn"));
  ASSERT_TRUE(Click("pauseDialog/ResumeBtn"));
  EXPECT_EQ(LinesEqual(seq, "Level5Started"), 1);
  EXPECT_EQ(LinesEqual(seq, "Level5Paused"), 1);
  EXPECT_EQ(LinesEqual(seq, "Level5Resumed"), 1);
}

TEST_F(GameUiControllerTest, CoinsCountWhenTheirFlightEndsAndFlyingImagesAreReused) {
  GameUIController* ui = LoadUi();
  engine::SceneObject* pool = Find("coinStore");
  for (int i = 0; i < 3; ++i) ui->CoinCollect();
  EXPECT_EQ(ui->coinImagesMade(), 3);
  EXPECT_EQ(ui->coinsCount, 0);  // still in flight
  Wait(0.3);
  EXPECT_EQ(ui->coinsCount, 0);
  Wait(0.4);  // the flights (0.6 s) have ended
  EXPECT_EQ(ui->coinsCount, 3);
  EXPECT_EQ(Label("coinsText"), "3");
  EXPECT_EQ(Starts(Sound().coinCollectSFX), 3);
  ASSERT_EQ(pool->childCount(), 3);
  for (auto* image : pool->children()) EXPECT_FALSE(image->activeSelf());

  // Two more at once come from the pool; a third in flight beside them makes no new one.
  ui->CoinCollect();
  ui->CoinCollect();
  EXPECT_EQ(pool->childCount(), 1);
  ui->CoinCollect();
  ui->CoinCollect();
  EXPECT_EQ(ui->coinImagesMade(), 4);
  Wait(0.7);  // they arrive together at 0.6 s; the counter's pulse is under way
  EXPECT_EQ(ui->coinsCount, 7);
  EXPECT_EQ(Label("coinsText"), "7");
  EXPECT_EQ(pool->childCount(), 4);
  EXPECT_GT(Find("coinsText")->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace gameplay_ui_testing
