// The full-screen wrappers as the placements meet them: the log lines of load, show, failure
// and expiry, the overlay each takes down, the reward forwarded once, the foreground notice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/fullscreen/AppOpenAdController.h"
#include "ads/fullscreen/InterstitialAdController.h"
#include "ads/fullscreen/RewardedAdController.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Drives each full-screen wrapper directly on the root object, without the placements that
// normally raise the overlay and call show. A test loads an ad, runs a frame so the network's
// answer arrives, raises the overlay by hand where the wrapper does not do so itself, then shows
// the ad and checks the log, the overlay and the reload. The profile chosen before a load decides
// whether it fills or fails, and whether a video closes before its reward. The app-open wrapper
// differs: it raises its own overlay and waits before showing.
class WrapperTest : public ads_testing::AdsFixture {};

TEST_F(WrapperTest, InterstitialLoadShowAndCloseWriteTheirLinesAndTakeTheOverlayDown) {
  auto* wrapper = root->AddComponent<InterstitialAdController>();
  auto mark = Mark();
  wrapper->LoadAd();
  Run();
  auto lines = LinesSince(mark);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "IsMidTierDevice");
  EXPECT_EQ(lines[1], "Interstitial Idca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(lines[2], "Loading interstitial ad.");
  EXPECT_THAT(lines[3], StartsWith("Interstitial ad loaded with response : {"));

  controller->_LoadingScreen->SetActive(true);
  mark = Mark();
  wrapper->ShowAd();
  Run();
  EXPECT_FALSE(controller->_LoadingScreen->activeSelf()) << "down once the ad is on screen";
  lines = LinesSince(mark);
  // The used ad's reload writes lines of its own among these, so the match ignores order and
  // extras; the check on the last line then pins the close to the end.
  EXPECT_THAT(
      lines, ::testing::IsSupersetOf({std::string("Showing interstitial ad."),
                                      std::string("Interstitial ad full screen content opened."),
                                      std::string("Interstitial ad recorded an impression."),
                                      std::string("Interstitial ad full screen content closed.")}));
  EXPECT_THAT(lines.back(), "Interstitial ad full screen content closed.")
      << "the used ad is reloaded before the close line";
}

// No frame runs between the show and the checks, so the overlay must come down and the reload must
// start within the call itself. A wrapper that waited for the network's answer would leave the
// player behind a loading screen.
TEST_F(WrapperTest, AShowWithNothingReadyTakesItsOverlayDownReloadsAndSaysNotReady) {
  struct Case {
    const char* name;
    std::function<void()> show;
    engine::Ref<engine::SceneObject> overlay;
    const char* loading;
    const char* notReady;
  };
  auto* interstitial = root->AddComponent<InterstitialAdController>();
  auto* rewarded = root->AddComponent<RewardedAdController>();
  const Case cases[] = {
      {"interstitial", [&] { interstitial->ShowAd(); }, controller->_LoadingScreen,
       "Loading interstitial ad.", "Interstitial ad is not ready yet."},
      {"rewarded", [&] { rewarded->ShowAd(); }, controller->_RewardedLoading,
       "Loading rewarded ad.", "Rewarded ad is not ready yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.overlay->SetActive(true);
    const auto mark = Mark();
    c.show();
    EXPECT_FALSE(c.overlay->activeSelf());
    const auto lines = LinesSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.loading), lines.end());
    EXPECT_EQ(lines.back(), c.notReady);
  }
}

// A load that fails is logged with the network's text: no fill (a network's normal answer) at
// information level, a real failure at error level.
TEST_F(WrapperTest, LoadFailuresAreLoggedWithTheNetworksText) {
  struct Case {
    const char* name;
    double errorRate, dropRate;
    const char* line;
  };
  // The fill rate is 0 in all three cases, so a load that is neither dropped nor failed ends as no
  // fill. A rate of 1.0 makes its own failure certain and takes precedence over the missing fill.
  // The "E " prefix comes from LinesSince and marks the error level.
  const Case cases[] = {
      {"no fill", 0.0, 0.0,
       "Rewarded ad failed to load an ad with error : Code: 3, Domain: simulated, Message: No "
       "fill."},
      {"internal error", 1.0, 0.0,
       "E Rewarded ad failed to load an ad with error : Code: 0, Domain: simulated, Message: "
       "Internal error."},
      {"network error", 0.0, 1.0,
       "E Rewarded ad failed to load an ad with error : Code: 2, Domain: simulated, Message: "
       "Network error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads::AdNetworkProfile profile;
    profile.fillRate = 0.0;
    profile.errorRate = c.errorRate;
    profile.connectionDropRate = c.dropRate;
    SetProfile(profile);
    auto* rewarded = root->AddComponent<RewardedAdController>();
    const auto mark = Mark();
    rewarded->LoadAd();
    Run();
    // The match is exact, so a failed load must not start another one within the same frame.
    EXPECT_THAT(LinesSince(mark), ElementsAre("Loading rewarded ad.", c.line));
    EXPECT_FALSE(rewarded->IsAdLoaded());
  }
}

TEST_F(WrapperTest, TheRewardReachesTheInstalledEventOnlyWhenEarned) {
  struct Case {
    const char* name;
    double closeBeforeRewardRate;
    int rewards;
  };
  // The rates 0.0 and 1.0 take chance out of the outcome: the first video always earns its reward,
  // the second always closes before it. Each pass adds a new wrapper, so no ad or reward event
  // carries over.
  for (const Case& c : {Case{"watched to the end", 0.0, 1}, Case{"closed early", 1.0, 0}}) {
    SCOPED_TRACE(c.name);
    ads::AdNetworkProfile profile;
    profile.closeBeforeRewardRate = c.closeBeforeRewardRate;
    SetProfile(profile);
    auto* rewarded = root->AddComponent<RewardedAdController>();
    int rewards = 0;
    rewarded->OnUserEarnedRewardEvent = [&] { ++rewards; };
    rewarded->LoadAd();
    Run();
    ASSERT_TRUE(rewarded->IsAdLoaded());
    controller->_RewardedLoading->SetActive(true);
    rewarded->ShowAd();
    Run(0.5);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(controller->_RewardedLoading->activeSelf()) << "the close takes it down";
    EXPECT_TRUE(rewarded->IsAdLoaded()) << "a fresh video is loaded after the close";
  }
}

TEST_F(WrapperTest, AnAppOpenAdShowsTwoSecondsAfterItsOverlayAndNotOnceExpired) {
  auto* openApp = root->AddComponent<AppOpenAdController>();
  openApp->LoadAd();
  Run();
  ASSERT_TRUE(openApp->_appOpenAd);
  openApp->ShowAd();
  Run();
  EXPECT_TRUE(controller->_OpenAppLoadingScreen->activeSelf());
  EXPECT_FALSE(network->showing());
  // These 120 frames follow the one already run, 121 / 60 or about 2.02 seconds in all, just past
  // the two-second wait, and leave time for the ad to open and close.
  Run(2.0);
  EXPECT_FALSE(controller->_OpenAppLoadingScreen->activeSelf()) << "closed: overlay down";

  openApp->LoadAd();
  Run();
  // Moving the expiry to the present makes a loaded ad count as too old without running hours of
  // frames. The show must then reload and report not ready, as if nothing had been loaded.
  openApp->_expireTime = engine::Time::realtimeSinceStartup();  // loaded four hours ago
  const auto mark = Mark();
  openApp->ShowAd();
  Run();
  const auto lines = LinesSince(mark);
  EXPECT_EQ(lines.front(), "Loading app open ad.");
  EXPECT_EQ(lines.at(1), "App open ad is not ready yet.");
  EXPECT_FALSE(controller->_OpenAppLoadingScreen->activeSelf());
}

TEST_F(WrapperTest, ReturningToTheForegroundShowsTheAppOpenAdUnlessAnotherAdIsUp) {
  auto* openApp = root->AddComponent<AppOpenAdController>();
  // Registering also loads the first ad: the test never calls LoadAd, yet an ad is there a frame
  // later.
  openApp->OnAppStateRegister();
  Run();
  ASSERT_TRUE(openApp->_appOpenAd);
  AdsController::isAnyAdShowing = true;
  auto mark = Mark();
  // False is the value the wrapper reports as a return to the foreground. With the shared flag
  // set, the notice line must be the only one written, which rules out a show or a load.
  engine::Application::NotifyFocus(false);
  Run();
  EXPECT_THAT(LinesSince(mark),
              ElementsAre("App State changed to : Foreground IS Another Ad open : True"));
  AdsController::isAnyAdShowing = false;
  engine::Application::NotifyFocus(false);
  Run();
  EXPECT_TRUE(controller->_OpenAppLoadingScreen->activeSelf());
}

}  // namespace
