// The placement components as the panels and buttons carry them: the level-complete lock, the
// panel flows with ads available or not, the rewarded button, and the full-screen checker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/ConsentController.h"
#include "ads/banners/BannerViewController.h"
#include "ads/banners/NativeBannerViewController.h"
#include "ads/fullscreen/InterstitialAdController.h"
#include "ads/fullscreen/RewardedAdController.h"
#include "ads/placements/InterstitalAdsLevelWin.h"
#include "ads/placements/OpenAppChecker.h"
#include "ads/placements/ShowAdsOnPannels.h"
#include "ads/placements/WatchVideo.h"
#include "platform/engine/Ui.h"
#include "services/ads/SimulatedConsent.h"

namespace {

// Runs the placement components on panels the way the game does, by switching the panel on and
// off, with the controller fully wired and one frame run before each test. Panels are built
// inactive so that a component's buttons and callbacks are in place before activation starts its
// flow. Tests that need ads call StartAds, which initializes the controller and gives consent and
// loading a second of frames; the others show what a panel does without them. Closing a panel must
// undo what its flow holds: locked buttons, the loading screen, the cross-promotion banner or the
// flag that an ad is showing.
class PlacementTest : public ads_testing::AdsFixture {
 protected:
  void SetUp() override {
    WireController();
    Run();
  }
  void StartAds() {
    controller->Initialize();
    Run(1.0);
    ASSERT_TRUE(controller->AdAvailability());
  }
  // A panel (inactive) with one button.
  engine::SceneObject* Panel(const char* name, engine::Button*& button) {
    engine::SceneObject* panel = world.CreateObject(name, nullptr);
    panel->SetActive(false);
    engine::SceneObject* face = world.CreateObject("button", panel);
    face->AddComponent<engine::RectTransform>();
    face->AddComponent<engine::Image>();
    button = face->AddComponent<engine::Button>();
    return panel;
  }
};

TEST_F(PlacementTest, TheLevelWinFlowLocksItsButtonsForFiveSecondsEvenOffline) {
  engine::Application::SetNetworkReachable(false);
  engine::Button* next = nullptr;
  engine::SceneObject* panel = Panel("LevelWin", next);
  auto* win = panel->AddComponent<InterstitalAdsLevelWin>();
  // The empty entry checks that the flow skips a missing button when it locks and unlocks the
  // list.
  win->btns = {next, nullptr};
  int followUps = 0;
  win->nativeadsload = [&] { ++followUps; };
  panel->SetActive(true);
  // 4.9 seconds are 294 frames, just short of the five-second lock; the 18 frames of the next run
  // reach 5.2 seconds. The follow-up count must be exactly 1 by then, even though no ad could be
  // shown.
  Run(4.9);
  EXPECT_FALSE(next->interactable);
  EXPECT_EQ(followUps, 0);
  Run(0.3);
  EXPECT_TRUE(next->interactable);
  EXPECT_EQ(followUps, 1);
  EXPECT_FALSE(controller->_LoadingScreen->activeSelf());
}

TEST_F(PlacementTest, APanelClosedMidFlowGivesBackItsButtonsAndItsLoadingScreen) {
  StartAds();
  struct Case {
    const char* name;
    double closeAfter;  // seconds: during the delay, or while the loading screen is up
  };
  for (const Case& c : {Case{"during the delay", 1.0}, Case{"under the loading screen", 3.5}}) {
    SCOPED_TRACE(c.name);
    engine::Button* button = nullptr;
    engine::SceneObject* panel = Panel("Pause", button);
    panel->AddComponent<ShowAdsOnPannels>()->_buttons = {button};
    panel->SetActive(true);
    Run(c.closeAfter);
    EXPECT_FALSE(button->interactable);
    // No frame runs after the panel closes, so the release has to happen during deactivation. A
    // flow that waited for its next step would leave the button locked and the shared loading
    // screen over the game.
    panel->SetActive(false);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(controller->_LoadingScreen->activeSelf());
  }
}

TEST_F(PlacementTest, WithoutAdsAPanelShowsItsCrossPromotionBannerAtOnceAndStaysUsable) {
  engine::Button* button = nullptr;
  engine::SceneObject* panel = Panel("Settings", button);
  panel->AddComponent<ShowAdsOnPannels>()->_buttons = {button};
  // StartAds was not called, so ads are unavailable. The banner must appear during activation
  // itself, with no delay and no lock on the button.
  panel->SetActive(true);
  EXPECT_TRUE(controller->_CPBannerAd->activeSelf());
  EXPECT_TRUE(button->interactable);
  panel->SetActive(false);
  EXPECT_FALSE(controller->_CPBannerAd->activeSelf());
}

TEST_F(PlacementTest, ARewardedButtonPaysItsOwnActionOnceTheVideoIsWatched) {
  StartAds();
  // Loads one video in advance; both buttons then draw on this same ad and share one reward action
  // in the controller.
  controller->RequestRewardBasedVideo();
  Run();
  engine::Button* first = nullptr;
  engine::Button* second = nullptr;
  engine::SceneObject* garage = Panel("Garage", first);
  engine::SceneObject* coins = Panel("Coins", second);
  int garageRewards = 0, coinRewards = 0;
  auto* garageVideo = garage->AddComponent<WatchVideo>();
  garageVideo->WatchVideoButton = first;
  garageVideo->RewadFunction = [&] { ++garageRewards; };
  auto* coinsVideo = coins->AddComponent<WatchVideo>();
  coinsVideo->WatchVideoButton = second;
  coinsVideo->RewadFunction = [&] { ++coinRewards; };
  garage->SetActive(true);
  coins->SetActive(true);
  Run();
  first->Press();
  second->Press();  // replaces the garage's reward action before the show
  Run();
  EXPECT_TRUE(controller->_RewardedLoading->activeSelf());
  // Long enough for the wait under the loading screen and for the video to play and close, after
  // which the overlay must be gone.
  Run(3.5);
  EXPECT_EQ(garageRewards, 0);
  EXPECT_EQ(coinRewards, 1) << "the second press's action, paid once";
  EXPECT_FALSE(controller->_RewardedLoading->activeSelf());
}

TEST_F(PlacementTest, TheFullScreenCheckerHoldsTheAppOpenAdAndRestoresTheBanner) {
  StartAds();
  // The banner has to be up beforehand, because the checker's restore is only visible against a
  // banner it took down.
  controller->ShowBanner();
  ASSERT_TRUE(controller->IsBannerShow());
  engine::Button* button = nullptr;
  engine::SceneObject* panel = Panel("LevelComplete", button);
  panel->AddComponent<OpenAppChecker>();
  panel->SetActive(true);
  // This is the same static flag that keeps the app-open ad from showing on a return to the
  // foreground. Both it and the banner must change during activation and deactivation, as no frame
  // runs in between.
  EXPECT_TRUE(AdsController::isAnyAdShowing);
  EXPECT_FALSE(controller->IsBannerShow());
  panel->SetActive(false);
  EXPECT_FALSE(AdsController::isAnyAdShowing);
  EXPECT_TRUE(controller->IsBannerShow());
}

}  // namespace
