/*
 * Decides the outcome of each load when it is asked for and hands it out later. A request draws
 * its latency and result from one seeded generator, and DeliverAt queues a closure that Pump runs
 * once it is due. That closure goes through Deliver, which picks the thread for the game's
 * callback. The same mutex covers the generator, the flags and the listener and banner lists, and
 * it is not recursive, so game callbacks and ad methods that call back in are run after it is
 * released. Ads and banners are held here by weak reference, so their holders decide how long they
 * live.
 */
#include "services/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Render.h"
#include "platform/engine/Time.h"
#include "services/ads/SimulatedBannerView.h"
#include "services/ads/SimulatedFullScreenAd.h"

namespace ads {
namespace {

// Function-local statics are built on first use, so Current and Install work even during static
// initialisation elsewhere.
std::mutex& SlotMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<SimulatedAdNetwork>& Slot() {
  static std::shared_ptr<SimulatedAdNetwork> network;
  return network;
}

const char* KindName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return "app-open";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded-interstitial";
  }
  return "ad";
}

}  // namespace

// The generator is seeded from the member profile_, not from the parameter, which has been moved
// from by then. This relies on profile_ being declared before random_.
SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkProfile profile, Clock clock)
    : profile_(std::move(profile)), clock_(std::move(clock)), random_(profile_.seed) {
  // Current passes a null clock and relies on this fallback.
  if (!clock_) clock_ = [] { return engine::Time::realtimeSinceStartup(); };
  // The network hears of the app leaving and returning as a phone's SDK does.
  focusToken_ =
      engine::Application::AddFocusListener([this](bool paused) { NotifyAppPaused(paused); });
}

// The focus listener captures this, so it goes first and no new notice can start during teardown.
// Answers still waiting in the queue are dropped without being run.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  engine::Application::RemoveFocusListener(focusToken_);
  // Reset here rather than left to member destruction: mutex_ is declared later and would be
  // destroyed first, while work on the thread may still lock it.
  callbackThread_.reset();  // joins after running what was handed to it
}

// The lock spans the check and the creation, so two first callers get the same network.
std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Current() {
  std::lock_guard lock(SlotMutex());
  if (!Slot())
    Slot() = std::make_shared<SimulatedAdNetwork>(AdNetworkProfile::Immediate(), nullptr);
  return Slot();
}

// Installing null empties the slot, and the next Current then creates a fresh default. Holders of
// the earlier network keep it alive.
void SimulatedAdNetwork::Install(std::shared_ptr<SimulatedAdNetwork> network) {
  std::lock_guard lock(SlotMutex());
  Slot() = std::move(network);
}

void SimulatedAdNetwork::SetMainThreadPoster(Poster poster) {
  std::lock_guard lock(mutex_);
  mainThreadPoster_ = std::move(poster);
}

// Reseeding restarts the sequence, so the same seed and the same calls give the same draws from
// here. Loads already queued keep the failure or fill drawn for them.
void SimulatedAdNetwork::SetProfile(const AdNetworkProfile& profile) {
  std::lock_guard lock(mutex_);
  profile_ = profile;
  random_.seed(profile.seed);
}

// Zero and negative values are ignored, so a density once set can be replaced but not cleared.
void SimulatedAdNetwork::SetScreenDpi(float dpi) {
  if (dpi > 0.0f) dpi_ = dpi;
}

// The due batch leaves the queue before any of it runs. Work that a callback schedules, even with
// zero latency, therefore waits for the next Pump.
void SimulatedAdNetwork::Pump() {
  for (auto& work : queue_.TakeDue(Now())) work();
}

void SimulatedAdNetwork::DrainCallbackThread() {
  if (callbackThread_) callbackThread_->Drain();
}

// The thread is chosen at delivery, not at scheduling, so a changed setting also applies to
// answers already queued. With main-thread delivery on and no poster, the work runs before this
// call returns, also for direct callers such as a failing Show.
void SimulatedAdNetwork::Deliver(std::function<void()> work) {
  Poster poster;
  bool onMain;
  {
    // Only the choice is made under the lock. The work may call back into the network, which would
    // deadlock if the mutex were still held.
    std::lock_guard lock(mutex_);
    onMain = raiseOnMainThread_;
    poster = mainThreadPoster_;
    if (!onMain && !callbackThread_) callbackThread_ = std::make_unique<CallbackThread>();
  }
  if (!onMain) return callbackThread_->Post(std::move(work));
  if (poster) return poster(std::move(work));
  work();  // Deliver runs inside Pump, on the main thread
}

void SimulatedAdNetwork::DeliverAt(double due, std::function<void()> work) {
  // mutable lets the queued closure move the work onward when it runs.
  queue_.Schedule(due, [this, work = std::move(work)]() mutable { Deliver(std::move(work)); });
}

double SimulatedAdNetwork::Draw() {
  std::lock_guard lock(mutex_);
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

// An empty or reversed range returns low without using up a draw, so a profile with fixed latency
// shifts all later random outcomes compared with one that has a range.
double SimulatedAdNetwork::DrawBetween(double low, double high) {
  if (high <= low) return low;
  std::lock_guard lock(mutex_);
  return std::uniform_real_distribution<double>(low, high)(random_);
}

// Falls back from the set value to the screen's, then to 160. A dpi of 320 gives 2.0, and a screen
// that reports 0 gives 1.0.
float SimulatedAdNetwork::density() const {
  const float dpi = dpi_ > 0.0f ? dpi_ : engine::Gui::dpi();
  return (dpi > 0.0f ? dpi : 160.0f) / 160.0f;
}

bool SimulatedAdNetwork::NetworkReachable() const {
  return engine::Application::IsNetworkReachable();
}

std::string SimulatedAdNetwork::NextResponseInfo(const std::string& kind) {
  std::lock_guard lock(mutex_);
  return "{ \"adapter\": \"SimulatedAdapter\", \"kind\": \"" + kind + "\", \"responseId\": \"sim-" +
         std::to_string(nextResponse_++) + "\" }";
}

// The request is counted at once, but the result follows the profile copied here, even if
// SetProfile is called before the answer is due.
void SimulatedAdNetwork::Initialize(AdNetwork::InitializationCallback onComplete) {
  AdNetworkProfile profile;
  {
    std::lock_guard lock(mutex_);
    initializeRequested_ = true;
    ++initializeCount_;
    profile = profile_;
  }
  DeliverAt(Now() + profile.initLatency, [profile, onComplete = std::move(onComplete)] {
    if (!onComplete) return;
    if (profile.initFails) return onComplete(nullptr);
    // The status lives only for the length of the callback, so a receiver that needs it later must
    // copy it.
    const InitializationStatus status{profile.adapters};
    onComplete(&status);
  });
}

void SimulatedAdNetwork::SetRaiseAdEventsOnMainThread(bool on) {
  std::lock_guard lock(mutex_);
  raiseOnMainThread_ = on;
}

bool SimulatedAdNetwork::raisesOnMainThread() const {
  std::lock_guard lock(mutex_);
  return raiseOnMainThread_;
}

// Each step draws only if the earlier ones did not settle the result. With a fill rate of 0.8 and
// an error rate of 0.25, requests that get past the connection check fill 80% of the time, end in
// an internal error 5% and in no fill 15%. Draw takes the mutex itself, so the caller must not
// hold it.
std::optional<AdError> SimulatedAdNetwork::DrawLoadFailure(double fillRate) {
  if (!NetworkReachable() || Draw() < profile_.connectionDropRate)
    return AdError{kNetworkError, "simulated", "Network error."};
  if (Draw() < fillRate) return std::nullopt;
  if (Draw() < profile_.errorRate) return AdError{kInternalError, "simulated", "Internal error."};
  return AdError{kNoFill, "simulated", "No fill."};
}

// weak_from_this needs the network to be owned by a shared_ptr; otherwise the ad gets no network
// and can never show.
std::shared_ptr<FullScreenAd> SimulatedAdNetwork::MakeAd(AdFormat format,
                                                         const std::string& adUnitId) {
  return std::make_shared<SimulatedFullScreenAd>(weak_from_this(), format, adUnitId,
                                                 NextResponseInfo(KindName(format)),
                                                 Now() + profile_.expirySeconds);
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId,
                              AdNetwork::LoadCallback onLoaded) {
  // Latency and failure are fixed at the request, including whether the network was reachable
  // then. Answers may overtake each other: a load drawn at 2.0 s arrives after one made just later
  // and drawn at 0.5 s.
  const double due = Now() + DrawBetween(profile_.loadLatencyMin, profile_.loadLatencyMax);
  const std::optional<AdError> failure = DrawLoadFailure(profile_.fillRate);
  // The ad is made when the answer is due, so its showable time starts at the answer.
  DeliverAt(due, [this, format, adUnitId, failure, onLoaded = std::move(onLoaded)] {
    if (!onLoaded) return;
    if (failure) return onLoaded(nullptr, failure);
    onLoaded(MakeAd(format, adUnitId), std::nullopt);
  });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                                 AdSize size, AdPosition position) {
  auto view = std::make_shared<SimulatedBannerView>(weak_from_this(), adUnitId, size, position);
  std::lock_guard lock(mutex_);
  // Views that were let go are swept out here, so the list does not grow with every banner made.
  std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
  banners_.push_back(view);
  return view;
}

// Tokens start at 1, so 0 is not handed out first and can mark no registration.
AdNetwork::Token SimulatedAdNetwork::AddAppStateListener(AdNetwork::AppStateListener listener) {
  std::lock_guard lock(mutex_);
  appStateListeners_.emplace_back(nextToken_, std::move(listener));
  return nextToken_++;
}

void SimulatedAdNetwork::RemoveAppStateListener(AdNetwork::Token token) {
  std::lock_guard lock(mutex_);
  std::erase_if(appStateListeners_, [token](const auto& entry) { return entry.first == token; });
}

// The listeners are copied when the notice is delivered and called without the lock, so a listener
// may add or remove listeners. One removed during the round is still called from the copy.
void SimulatedAdNetwork::NotifyAppPaused(bool paused) {
  const AppState state = paused ? AppState::Background : AppState::Foreground;
  Deliver([this, state] {
    std::vector<AdNetwork::AppStateListener> listeners;
    {
      std::lock_guard lock(mutex_);
      for (const auto& entry : appStateListeners_) listeners.push_back(entry.second);
    }
    for (const auto& listener : listeners) listener(state);
  });
}

// Testing and claiming under one lock keeps two ads from both taking the screen. An ad that is
// destroyed while showing frees the slot by itself, as the weak reference expires.
bool SimulatedAdNetwork::BeginShowing(SimulatedFullScreenAd& ad) {
  std::lock_guard lock(mutex_);
  if (!showing_.expired()) return false;
  showing_ = ad.weak_from_this();
  return true;
}

void SimulatedAdNetwork::EndShowing(const SimulatedFullScreenAd& ad) {
  std::lock_guard lock(mutex_);
  // Only the ad that holds the slot can free it.
  if (showing_.lock().get() == &ad) showing_.reset();
}

// The lock is released before Close, which comes back through EndShowing and takes the same mutex.
bool SimulatedAdNetwork::CloseShowing(bool earnReward) {
  std::shared_ptr<SimulatedFullScreenAd> ad;
  {
    std::lock_guard lock(mutex_);
    ad = showing_.lock();
  }
  if (!ad) return false;
  ad->Close(earnReward);
  return true;
}

std::optional<SimulatedAdNetwork::Showing> SimulatedAdNetwork::showing() const {
  std::shared_ptr<SimulatedFullScreenAd> ad;
  {
    std::lock_guard lock(mutex_);
    ad = showing_.lock();
  }
  if (!ad) return std::nullopt;
  Showing info;
  info.format = ad->format();
  info.adUnitId = ad->adUnitId();
  info.opened = ad->opened();
  info.rewardEarned = ad->rewardEarned();
  info.shownAt = ad->shownAt();
  // Counted from the accepted Show, not from the opening: shown at 10 with a delay of 5 gives 15.
  info.closeAvailableAt = ad->shownAt() + profile_.closeControlDelay;
  return info;
}

std::vector<SimulatedAdNetwork::BannerState> SimulatedAdNetwork::banners() const {
  std::vector<BannerState> states;
  std::lock_guard lock(mutex_);
  for (const auto& weak : banners_) {
    auto view = weak.lock();
    if (!view || view->destroyed()) continue;
    states.push_back(
        {view->adUnitId(), view->size(), view->position(), view->loaded(), view->visible()});
  }
  return states;
}

}  // namespace ads
