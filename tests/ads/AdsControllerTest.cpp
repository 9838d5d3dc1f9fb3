// The ads controller as placements and the start-up chain meet it: the three gates on every
// show, the start-up requests in order, one start however often it is asked, consent first,
// the device rules, the no-internet warning with its retry, and the reward action replaced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/AdsDeviceRules.h"
#include "ads/AdsFixture.h"
#include "ads/ConsentController.h"
#include "ads/banners/BannerViewController.h"
#include "ads/banners/NativeBannerViewController.h"
#include "ads/fullscreen/AppOpenAdController.h"
#include "ads/fullscreen/InterstitialAdController.h"
#include "ads/fullscreen/RewardedAdController.h"
#include "remote/InterstitialCPController.h"
#include "services/ads/SimulatedConsent.h"
#include "services/android/AndroidStandIn.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// A controller wired as the game's prefab wires it: wrappers, views, consent, panels.
class ControllerTest : public ads_testing::AdsFixture {
 protected:
  // The cross-promotion panel gets its settings by pointer, so the records pushed below reach it
  // although it is created first. Both the placement's switch and one creative are filled in, and
  // the internet warning is turned on for the offline test.
  void SetUp() override {
    WireController();
    engine::SceneObject* cpInterstitial = Overlay("CPInterstitial");
    cpInterstitial->AddComponent<InterstitialCPController>()->remoteConfigAdsData = &settings;
    controller->_CPInterstitalAd = cpInterstitial;
    controller->_InternetWarningPannel = Overlay("InternetWarning");
    settings.interstitialCPAds.push_back(
        {RemoteConfigAdsKey_CPInterstitial::CP_Interstitial, true});
    InterstitialCpData creative;
    creative.remoteConfigAdsKey = RemoteConfigAdsKey_CPInterstitial::Brenvola_InterstitialCP;
    creative.isUsed = true;
    creative.ADPackageName = "com.example.brenvola";
    settings.InterstitialCpData.push_back(creative);
    settings.InternetWarningStatus(true);
    Run();  // the start step
  }
  // Some tests end with the game paused at time scale 0, and toasts are kept outside the fixture;
  // both are put back so that the next test does not inherit them.
  void TearDown() override {
    android::standin::Reset();
    engine::Time::setTimeScale(1.0f);
    AdsFixture::TearDown();
  }
  // Changes records already in the list, in place. A key without a record is silently left alone,
  // so a test using this needs the fixture to have listed it.
  void SetRemote(RemoteConfigAdsKey_Admob key, bool on) {
    for (auto& record : settings.admobAd)
      if (record.remoteConfigAdsKey == key) record.isUsed = on;
  }
  // Runs the start-up chain through to its end. Tests that look at a state halfway, such as the
  // open consent form, call Initialize themselves and run for less.
  void Start() {
    controller->Initialize();
    Run(1.0);
  }
};

// The mark is taken before the start, so lines logged during SetUp do not count. Other lines may
// come in between; what matters is the relative order of the first occurrence of each listed line.
TEST_F(ControllerTest, TheStartUpRequestsComeInOrderWithTheBannerLoadedHidden) {
  const auto mark = Mark();
  Start();
  std::vector<std::string> lines = LinesSince(mark);
  std::vector<std::string> order;
  for (const char* line : {"AdsController Trigger", "False", "Google Mobile Ads gathering consent.",
                           "Gathering consent.", "Google Mobile Ads consent updated: NotRequired",
                           "Google Mobile Ads Initializing.", "Adapter SimulatedAdapter is Ready",
                           "Google Mobile Ads initialization complete.", "Loading app open ad.",
                           "Loading interstitial ad.", "Creating banner view.",
                           "Loading banner ad.", "Hiding banner view."}) {
    auto at = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(at, lines.end()) << line;
    order.push_back(std::to_string(at - lines.begin()));
  }
  // Positions are held as text, so they are compared as numbers: as strings, "10" would sort
  // before "9" and a correct order would fail.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end(),
                             [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); }));
  EXPECT_TRUE(controller->AdAvailability());
  EXPECT_FALSE(controller->IsBannerShow());
}

// Covers two moments: a second call while the first start is still under way, and a third after it
// has finished. Neither may reach the network again.
TEST_F(ControllerTest, AskedTwiceTheNetworkStartsOnce) {
  controller->Initialize();
  controller->Initialize();
  Run(1.0);
  EXPECT_EQ(network->initializeCount(), 1);
  controller->Initialize();
  Run();
  EXPECT_EQ(network->initializeCount(), 1);
}

// The once-only rule must not latch on a failure: after the profile is set back to its defaults,
// the same controller has to start normally.
TEST_F(ControllerTest, AFailedStartCanBeTriedAgain) {
  ads::AdNetworkProfile profile;
  profile.initFails = true;
  SetProfile(profile);
  const auto mark = Mark();
  Start();
  EXPECT_THAT(LinesSince(mark), Contains("E Google Mobile Ads initialization failed."));
  EXPECT_FALSE(controller->AdAvailability());
  SetProfile({});
  Start();
  EXPECT_TRUE(controller->AdAvailability());
}

// Every show is gated three times: the local switch, availability, the remote switch.
TEST_F(ControllerTest, EachShowNeedsItsLocalSwitchAvailabilityAndItsRemoteSwitch) {
  Start();
  // Each gate is broken alone and mended before the next, so a refusal can be put down to that
  // gate. The show after the loop proves that mending was enough and an ad was ready all along.
  struct Gate {
    const char* name;
    std::function<void()> breakIt, mendIt;
  };
  const Gate gates[] = {
      {"local switch", [&] { controller->isInterstitialAdUsed_MM = false; },
       [&] { controller->isInterstitialAdUsed_MM = true; }},
      {"offline", [] { engine::Application::SetNetworkReachable(false); },
       [] { engine::Application::SetNetworkReachable(true); }},
      {"remote switch", [&] { SetRemote(RemoteConfigAdsKey_Admob::Interstitial, false); },
       [&] { SetRemote(RemoteConfigAdsKey_Admob::Interstitial, true); }},
  };
  for (const Gate& gate : gates) {
    SCOPED_TRACE(gate.name);
    gate.breakIt();
    // Raised by hand, as a caller with a loading screen would have it, so that the refusal has
    // something to take down.
    controller->_LoadingScreen->SetActive(true);
    controller->ShowInterstitial();
    Run();
    EXPECT_FALSE(controller->_LoadingScreen->activeSelf()) << "a refusal takes its overlay down";
    EXPECT_FALSE(network->showing());
    gate.mendIt();
  }
  controller->ShowInterstitial();
  Run(0.0);
  Run();
  EXPECT_THAT(LinesSince(0), Contains("Showing interstitial ad."));
}

// The remote switch is off from the start, yet the overlay still goes up. It comes down after the
// wait, when the plain interstitial's guard refuses. Offline, the cross-promotion panel opens at
// once, with no step run in between.
TEST_F(ControllerTest, TheCampaignWithLoadingEndsInThePlainInterstitialsGuard) {
  Start();
  SetRemote(RemoteConfigAdsKey_Admob::Interstitial, false);
  controller->ShowInterstitialCampaignWithLoading();
  Run();
  EXPECT_TRUE(controller->_LoadingScreen->activeSelf());
  Run(2.1);
  EXPECT_FALSE(controller->_LoadingScreen->activeSelf());
  EXPECT_FALSE(network->showing());

  engine::Application::SetNetworkReachable(false);
  controller->ShowInterstitialCampaignWithLoading();
  EXPECT_TRUE(controller->_CPInterstitalAd->activeSelf()) << "offline: the cross-promotion one";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ControllerTest, ClosingTheCrossPromotionInterstitialGivesBackTheTimeScale) {
  engine::Time::setTimeScale(1.0f);
  controller->ShowCPInterstitial();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  controller->_CPInterstitalAd->GetComponent<InterstitialCPController>()->Close();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // Without a panel nothing could be closed to restore the time scale, so a pause here would
  // freeze the game for good.
  controller->_CPInterstitalAd.reset();
  controller->ShowCPInterstitial();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no panel, no pause";
}

TEST_F(ControllerTest, TheNativeBannerFallsBackToTheCrossPromotionPanel) {
  Start();
  SetRemote(RemoteConfigAdsKey_Admob::BannerNative, false);
  controller->ShowBannerNative();
  EXPECT_TRUE(controller->_CPNativeAd->activeSelf());
  EXPECT_TRUE(controller->isBannerNativeCPShowing);
  controller->ShowBannerCp();
  // Turning the local switch off after the panels are up must not block hiding: the one call has
  // to close both cross-promotion panels and clear both flags.
  controller->isNativeAdUsed = false;
  controller->HideBannerNative();
  EXPECT_FALSE(controller->_CPNativeAd->activeSelf());
  EXPECT_FALSE(controller->_CPBannerAd->activeSelf());
  EXPECT_FALSE(controller->isBannerCPShowing);
  EXPECT_FALSE(controller->isBannerNativeCPShowing);
}

// Despite its name, AddRewardEvent replaces the stored action. If actions piled up, one video
// would pay out twice.
TEST_F(ControllerTest, OnlyTheLatestRewardActionRuns) {
  Start();
  controller->RequestRewardBasedVideo();
  Run();
  int first = 0, second = 0;
  controller->AddRewardEvent([&] { ++first; });
  controller->AddRewardEvent([&] { ++second; });
  controller->ShowRewaredVideo();
  Run(0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ControllerTest, ConsentComesFirstAndTheGameIsPausedUnderTheForm) {
  ads::AdNetworkProfile profile;
  profile.consentRequired = true;
  // Wait keeps the form open until AnswerForm is called, which gives the test a stable moment to
  // check that time stands still and the network has not even been asked to start.
  profile.formAnswer = ads::AdNetworkProfile::FormAnswer::Wait;
  SetProfile(profile);
  const auto mark = Mark();
  controller->Initialize();
  Run();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(network->initializeRequested());
  consent->AnswerForm(true);
  Run(1.0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(controller->AdAvailability());
  const auto lines = LinesSince(mark);
  EXPECT_THAT(lines, Contains("False"));
  EXPECT_THAT(lines, Contains("Google Mobile Ads consent updated: Obtained"));
}

TEST_F(ControllerTest, OfflineTheWarningPausesTheGameAndTheRetryShowsAToastUntilOnline) {
  Start();
  engine::Application::SetNetworkReachable(false);
  // Just past the delay after which the offline warning is expected.
  Run(5.1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(controller->_InternetWarningPannel->activeSelf());
  // A retry while still offline shows the toast and keeps the warning up; the same call once
  // online closes it and lets time run again.
  controller->TryAgain();
  // The toast is made on the Android user-interface thread, in wall time; the bound is
  // generous, for a loaded machine.
  for (int i = 0; i < 30000 && android::standin::Toasts().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_THAT(android::standin::Toasts(), ElementsAre("No Internet Connection"));
  EXPECT_TRUE(controller->_InternetWarningPannel->activeSelf());
  engine::Application::SetNetworkReachable(true);
  controller->TryAgain();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(controller->_InternetWarningPannel->activeSelf());
}

// The table separates the two reasons for exclusion. A listed model is excluded on API 27 but not
// 28, with an exact, case-sensitive match. Low memory excludes an unlisted model too: 512 is
// refused and 600 accepted, so the limit lies between them. With the rule off, neither reason
// applies, even at 100.
TEST(AdsDeviceRules, ExclusionAndLowTier) {
  struct Case {
    const char* name;
    bool ruleOn;
    std::string model, api;
    int memory;
    bool excluded;
  };
  const std::vector<std::string> list{"SM-J250F"};
  const Case cases[] = {
      {"rule off", false, "SM-J250F", "27", 100, false},
      {"listed on 27", true, "SM-J250F", "27", 2048, true},
      {"listed on 28", true, "SM-J250F", "28", 2048, false},
      {"case matters", true, "sm-j250f", "27", 2048, false},
      {"tiny memory", true, "Other", "30", 512, true},
      {"600 MB", true, "Other", "30", 600, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsDeviceExcluded(c.ruleOn, list, c.model, c.api, c.memory), c.excluded) << c.name;
  // The threshold is given in gigabytes and the memory in megabytes: 3 means 3 * 1024 = 3072, so
  // 3071 is low tier and 3072 is not. A threshold of 0 puts no device in the low tier.
  EXPECT_TRUE(IsLowTierDevice(3071, 3));
  EXPECT_FALSE(IsLowTierDevice(3072, 3));
  EXPECT_FALSE(IsLowTierDevice(100, 0));
}

}  // namespace
