#pragma once
// Our stand-in for a mobile ad network's SDK, behind platform/ads: it starts with adapter
// states, loads full-screen ads and banners with latency, no fill and error answers, lets ads
// expire, shows them (opened, impression, paid, reward, closed, failed to open), and answers
// the app's foreground/background notices. Every answer is drawn from a seeded profile and
// becomes due at a moment of the engine's real time; Pump (once per frame) delivers what is
// due, on the main thread through the engine's main-thread queue when the game asked for
// that, else on the network's own thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "services/ads/AdNetworkProfile.h"
#include "services/ads/CallbackThread.h"
#include "services/ads/DeliveryQueue.h"

namespace ads {

class SimulatedFullScreenAd;
class SimulatedBannerView;

class SimulatedAdNetwork : public std::enable_shared_from_this<SimulatedAdNetwork> {
 public:
  using Clock = std::function<double()>;
  using Poster = std::function<void(std::function<void()>)>;

  // What is on screen right now, for the desktop's test creative and the driver.
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double shownAt = 0.0;
    double closeAvailableAt = 0.0;  // the creative offers its close control from here
    bool opened = false;
    bool rewardEarned = false;
  };
  struct BannerState {
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = false;
  };

  // `clock` gives the engine's real time in seconds (the manual clock in headless runs).
  explicit SimulatedAdNetwork(AdNetworkProfile profile, Clock clock);
  ~SimulatedAdNetwork();

  // The network the platform entry points use; a default (immediate) one when none was put.
  static std::shared_ptr<SimulatedAdNetwork> Current();
  static void Install(std::shared_ptr<SimulatedAdNetwork> network);

  // Where main-thread callbacks go (the engine's main-thread queue); when unset they run
  // inside Pump, which is on the main thread.
  void SetMainThreadPoster(Poster poster);
  void SetProfile(const AdNetworkProfile& profile);  // reseeds the generator
  const AdNetworkProfile& profile() const { return profile_; }
  // Screen density for banner sizes in pixels (dots per inch; 160 is one pixel per dp); the
  // screen's own unless set.
  void SetScreenDpi(float dpi);

  // Delivers every answer that is due by now.
  void Pump();
  std::size_t pendingAnswers() const { return queue_.pending(); }
  // Waits until callbacks handed to the network's own thread have run (tests).
  void DrainCallbackThread();

  // The platform entry points.
  void Initialize(AdNetwork::InitializationCallback onComplete);
  void SetRaiseAdEventsOnMainThread(bool on);
  bool raisesOnMainThread() const;
  void Load(AdFormat format, const std::string& adUnitId, AdNetwork::LoadCallback onLoaded);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position);
  AdNetwork::Token AddAppStateListener(AdNetwork::AppStateListener listener);
  void RemoveAppStateListener(AdNetwork::Token token);
  // The app went to the background (true) or came back (false).
  void NotifyAppPaused(bool paused);

  // Closes the ad on screen as the player would, after earning the reward or before it.
  // False when no ad is on screen.
  bool CloseShowing(bool earnReward);
  std::optional<Showing> showing() const;
  std::vector<BannerState> banners() const;
  // Rewards the network has handed out (earned by watching), for checks of the game's payouts.
  int rewardsEarned() const { return rewardsEarned_; }
  void ResetRewardsEarned() { rewardsEarned_ = 0; }
  void CountReward() { ++rewardsEarned_; }
  bool initializeRequested() const { return initializeRequested_; }
  int initializeCount() const { return initializeCount_; }

  // Used by the simulated ads and views.
  double Now() const { return clock_(); }
  void Deliver(std::function<void()> work);
  void DeliverAt(double due, std::function<void()> work);
  double Draw();  // a uniform draw in [0, 1)
  double DrawBetween(double low, double high);
  bool BeginShowing(SimulatedFullScreenAd& ad);
  void EndShowing(const SimulatedFullScreenAd& ad);
  float density() const;
  bool NetworkReachable() const;
  std::string NextResponseInfo(const std::string& kind);

 private:
  std::shared_ptr<FullScreenAd> MakeAd(AdFormat format, const std::string& adUnitId);
  std::optional<AdError> DrawLoadFailure(double fillRate);

  AdNetworkProfile profile_;
  Clock clock_;
  Poster mainThreadPoster_;
  DeliveryQueue queue_;
  std::unique_ptr<CallbackThread> callbackThread_;
  mutable std::mutex mutex_;  // guards the generator, the flags and the lists below
  std::mt19937 random_;
  bool raiseOnMainThread_ = false;
  bool initializeRequested_ = false;
  int initializeCount_ = 0;
  float dpi_ = 0.0f;  // 0: the screen's own
  std::uint64_t nextResponse_ = 1;
  std::vector<std::pair<AdNetwork::Token, AdNetwork::AppStateListener>> appStateListeners_;
  AdNetwork::Token nextToken_ = 1;
  std::weak_ptr<SimulatedFullScreenAd> showing_;
  std::vector<std::weak_ptr<SimulatedBannerView>> banners_;
  std::uint64_t focusToken_ = 0;
  std::atomic<int> rewardsEarned_{0};
};

}  // namespace ads
