// The simulated ad network as the game meets it: start-up, loads with latency, fill and
// errors, expiry, the show sequence with rewards, delivery threads, repeatability, banners.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedBannerView.h"

namespace ads {
namespace {

// A network on a clock the test moves, delivering inside Pump (as on the main thread).
class NetworkTest : public ::testing::Test {
 protected:
  // The clock lambda reads the fixture's `now` through `this`, so moving `now` moves the time of
  // every network made here, and none of them may read its clock once the fixture is gone.
  std::shared_ptr<SimulatedAdNetwork> Make(AdNetworkProfile profile = {}) {
    auto network = std::make_shared<SimulatedAdNetwork>(profile, [this] { return now; });
    network->SetRaiseAdEventsOnMainThread(true);
    return network;
  }
  // The clock moves before the pump, so whatever falls due within the step is delivered before
  // this returns. A step of 0.0 delivers only what is already due.
  void Advance(SimulatedAdNetwork& network, double seconds) {
    now += seconds;
    network.Pump();
  }
  // Reachability is global to the process. The load test ends on its offline case, and without
  // this reset the tests after it would start offline.
  void TearDown() override { engine::Application::SetNetworkReachable(true); }

  double now = 0.0;
};

struct LoadResult {
  std::shared_ptr<FullScreenAd> ad;
  std::optional<AdError> error;
  // Tells "no callback yet" apart from a callback that brought no ad.
  bool answered = false;
};

// Pumps once without moving the clock, so the profile must make the answer due at once. The
// callback writes to the local `result` by reference, so an answer coming after the return would
// write to a variable that no longer exists.
LoadResult Load(SimulatedAdNetwork& network, AdFormat format = AdFormat::Interstitial) {
  LoadResult result;
  network.Load(format, "unit", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
    result = {std::move(ad), std::move(e), true};
  });
  network.Pump();
  return result;
}

TEST_F(NetworkTest, StartAnswersWithTheAdaptersAfterItsLatencyOrWithNoStatus) {
  AdNetworkProfile profile;
  profile.initLatency = 1.0;
  profile.adapters = {{"A", AdapterState::Ready, ""}, {"B", AdapterState::NotReady, ""}};
  auto network = Make(profile);
  std::vector<std::string> seen;
  bool answered = false;
  network->Initialize([&](const InitializationStatus* status) {
    // Reads `status` without a null check, which holds only while the profile lets the start
    // succeed; a failed start passes null, as the second half shows.
    answered = true;
    for (const auto& adapter : status->adapters)
      seen.push_back(adapter.className + ":" + ToString(adapter.state));
  });
  // The clock stands at 0.5, short of the latency of 1.0; the next step takes it to 1.1, past it.
  Advance(*network, 0.5);
  EXPECT_FALSE(answered);
  Advance(*network, 0.6);
  EXPECT_EQ(seen, (std::vector<std::string>{"A:Ready", "B:NotReady"}));

  profile.initFails = true;
  network->SetProfile(profile);
  // Starts false and turns true only inside the callback, so the check at the end proves both that
  // an answer came and that it carried no status.
  bool failedWithNoStatus = false;
  network->Initialize([&](const InitializationStatus* status) { failedWithNoStatus = !status; });
  Advance(*network, 2.0);
  EXPECT_TRUE(failedWithNoStatus);
}

TEST_F(NetworkTest, LoadOutcomesFollowTheProfileAndTheConnection) {
  struct Case {
    const char* name;
    double fillRate, errorRate, dropRate;
    bool online;
    std::optional<int> errorCode;  // none: an ad
  };
  // Rates of exactly 0 or 1 leave nothing to chance, so each row has one possible outcome. The
  // drop and offline rows keep a fill rate of 1.0, so their error can only come from the
  // connection.
  const Case cases[] = {
      {"fills", 1.0, 0.0, 0.0, true, std::nullopt},
      {"no fill", 0.0, 0.0, 0.0, true, kNoFill},
      {"internal error", 0.0, 1.0, 0.0, true, kInternalError},
      {"connection drop", 1.0, 0.0, 1.0, true, kNetworkError},
      {"offline", 1.0, 0.0, 0.0, false, kNetworkError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdNetworkProfile profile;
    profile.fillRate = c.fillRate;
    profile.errorRate = c.errorRate;
    profile.connectionDropRate = c.dropRate;
    engine::Application::SetNetworkReachable(c.online);
    auto network = Make(profile);
    const LoadResult result = Load(*network);
    ASSERT_TRUE(result.answered);
    if (c.errorCode) {
      EXPECT_EQ(result.ad, nullptr);
      // Stops here when there is no error, because the next line dereferences it.
      ASSERT_TRUE(result.error);
      EXPECT_EQ(result.error->code, *c.errorCode);
    } else {
      ASSERT_NE(result.ad, nullptr);
      EXPECT_FALSE(result.error);
      EXPECT_TRUE(result.ad->CanShowAd());
    }
  }
}

TEST_F(NetworkTest, AnswersWaitForTheirLatencyAndAdsExpire) {
  AdNetworkProfile profile;
  // Equal bounds fix the latency at exactly 2.0, so the steps to 1.9 and 2.1 fall on either side
  // of it.
  profile.loadLatencyMin = profile.loadLatencyMax = 2.0;
  profile.expirySeconds = 60.0;
  auto network = Make(profile);
  LoadResult result;
  network->Load(AdFormat::AppOpen, "unit", [&](auto ad, auto error) {
    result = {std::move(ad), std::move(error), true};
  });
  Advance(*network, 1.9);
  EXPECT_FALSE(result.answered);
  Advance(*network, 0.2);
  ASSERT_TRUE(result.ad);
  // The clock goes to 61.1 and then 62.1, about 59 and 60 seconds after the ad arrived, which
  // brackets the expiry of 60.
  Advance(*network, 59.0);
  EXPECT_TRUE(result.ad->CanShowAd());
  Advance(*network, 1.0);
  EXPECT_FALSE(result.ad->CanShowAd()) << "an ad is showable for its expiry time from its load";
}

TEST_F(NetworkTest, ARewardedShowOpensPaysTheRewardThenClosesAndIsUsedUp) {
  struct Case {
    const char* name;
    double closeBeforeRewardRate;
    std::vector<std::string> expected;
  };
  // The closing rates of 0 and 1 make each run certain. The two lists differ only in the reward,
  // so closing early still counts as opened, seen and paid.
  const Case cases[] = {
      {"watched", 0.0, {"opened", "impression", "paid", "reward 10 coins", "closed"}},
      {"closed early", 1.0, {"opened", "impression", "paid", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdNetworkProfile profile;
    profile.autoCloseAfter = 5.0;
    profile.closeBeforeRewardRate = c.closeBeforeRewardRate;
    auto network = Make(profile);
    auto ad = Load(*network, AdFormat::Rewarded).ad;
    ASSERT_TRUE(ad);
    // All handlers append to one list, so the comparison covers the order across callbacks and
    // also catches an event that comes twice.
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    ad->OnAdImpressionRecorded = [&] { events.push_back("impression"); };
    ad->OnAdPaid = [&](const AdValue&) { events.push_back("paid"); };
    ad->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
    ad->Show([&](const Reward& r) {
      // The cast to int makes the amount read "10", with no decimals.
      events.push_back("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    // A step of zero delivers the opening without using up any of the five seconds before the ad
    // closes by itself.
    Advance(*network, 0.0);
    EXPECT_TRUE(network->showing());
    Advance(*network, 5.0);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(network->showing());
    EXPECT_FALSE(ad->CanShowAd());

    std::optional<AdError> second;
    // Set only now, after the first show has ended, so the error can only come from the second
    // show.
    ad->OnAdFullScreenContentFailed = [&](const AdError& e) { second = e; };
    ad->Show();
    Advance(*network, 0.0);
    ASSERT_TRUE(second) << "a used ad answers a second show with a failure";
    EXPECT_EQ(second->code, kAdAlreadyUsed);
  }
}

TEST_F(NetworkTest, AnAdWaitsOnScreenUntilClosedByHandAndOnlyOneShowsAtATime) {
  AdNetworkProfile profile;
  // A negative delay turns automatic closing off: the ad is still on screen after 600 seconds.
  profile.autoCloseAfter = -1.0;
  auto network = Make(profile);
  auto first = Load(*network, AdFormat::Rewarded).ad;
  auto second = Load(*network, AdFormat::Interstitial).ad;
  int rewards = 0, closes = 0;
  std::optional<AdError> refused;
  first->OnAdFullScreenContentClosed = [&] { ++closes; };
  second->OnAdFullScreenContentFailed = [&](const AdError& e) { refused = e; };
  first->Show([&](const Reward&) { ++rewards; });
  // Asked for before any pump, so the first ad must hold the screen from its Show call on, not
  // from the delivery of its events.
  second->Show();
  Advance(*network, 600.0);
  EXPECT_TRUE(network->showing());
  EXPECT_TRUE(refused) << "a second full-screen ad cannot show over the first";
  // The screen is free as soon as this returns, since the second call finds nothing to close even
  // before a pump. The reward and the closing are counted after the pump below.
  EXPECT_TRUE(network->CloseShowing(/*earnReward=*/true));
  EXPECT_FALSE(network->CloseShowing(true)) << "nothing left on screen";
  Advance(*network, 0.0);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(NetworkTest, CallbacksGoThroughTheMainThreadPosterOrTheNetworksOwnThread) {
  auto network = Make();
  std::vector<std::function<void()>> posted;
  // Keeps the work instead of running it, so the test decides when the "main thread" gets to it.
  network->SetMainThreadPoster([&](std::function<void()> work) { posted.push_back(work); });
  bool answered = false;
  network->Initialize([&](const InitializationStatus*) { answered = true; });
  network->Pump();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_FALSE(answered) << "the answer waits for the main thread's queue";
  // Plays the part of the main thread taking the work from its queue.
  posted.front()();
  EXPECT_TRUE(answered);

  network->SetRaiseAdEventsOnMainThread(false);
  std::thread::id answeredOn;
  network->Initialize(
      [&](const InitializationStatus*) { answeredOn = std::this_thread::get_id(); });
  network->Pump();
  // `answeredOn` is written on another thread, so it is read only after the drain.
  network->DrainCallbackThread();
  // A default id stands for no thread, so this proves the callback ran; the next line proves it
  // ran on a thread other than the test's.
  EXPECT_NE(answeredOn, std::thread::id());
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(NetworkTest, TheSameSeedGivesTheSameAnswers) {
  AdNetworkProfile profile;
  profile.seed = 77;
  profile.fillRate = 0.5;
  profile.loadLatencyMin = 0.0;
  profile.loadLatencyMax = 0.0;
  // Each call makes a new network, which starts its random draws again from seed 77. Reusing one
  // network would carry on the sequence and give other answers.
  auto outcomes = [&] {
    auto network = Make(profile);
    std::string seen;
    for (int i = 0; i < 64; ++i) seen += Load(*network).ad ? '1' : '0';
    return seen;
  };
  const std::string first = outcomes();
  EXPECT_EQ(first, outcomes());
  // At a fill rate of 0.5 both outcomes must turn up in 64 loads; a network that always gave the
  // same answer would pass the comparison above.
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

TEST_F(NetworkTest, ABannerLoadsShowsAndRecordsOneImpressionPerLoadedAd) {
  auto network = Make();
  // One dp is one pixel at 160 dpi, so 480 / 160 gives the three pixels per dp behind the height
  // checked below.
  network->SetScreenDpi(480.0f);
  auto view = network->CreateBannerView("unit", AdSize::MediumRectangle(), AdPosition::Bottom);
  int loaded = 0, impressions = 0;
  view->OnBannerAdLoaded = [&] { ++loaded; };
  view->OnAdImpressionRecorded = [&] { ++impressions; };
  // Shown before anything is loaded, so the impression has to come with the load, not with this
  // call.
  view->Show();
  Advance(*network, 0.0);
  EXPECT_EQ(impressions, 0) << "nothing to see before an ad has loaded";
  view->LoadAd();
  Advance(*network, 0.0);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(impressions, 1);
  // Hiding and showing again brings back the same ad, which has already had its impression.
  view->Hide();
  view->Show();
  Advance(*network, 0.0);
  EXPECT_EQ(impressions, 1);
  EXPECT_FLOAT_EQ(view->GetHeightInPixels(), 750.0f);  // 250 dp at three pixels per dp
  ASSERT_EQ(network->banners().size(), 1u);
  EXPECT_TRUE(network->banners()[0].visible);
  EXPECT_EQ(network->banners()[0].position, AdPosition::Bottom);
}

TEST_F(NetworkTest, TheAppsFocusReachesTheStateListeners) {
  auto network = Make();
  std::vector<AppState> states;
  const auto token = network->AddAppStateListener([&](AppState s) { states.push_back(s); });
  engine::Application::NotifyFocus(true);
  engine::Application::NotifyFocus(false);
  // The focus change after this removal must add nothing to the list.
  network->RemoveAppStateListener(token);
  engine::Application::NotifyFocus(true);
  EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

}  // namespace
}  // namespace ads
