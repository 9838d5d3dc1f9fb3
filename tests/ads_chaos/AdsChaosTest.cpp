// The promise of the ad flows: whatever the ad network does (no fill, slow answers, failures,
// expired ads, videos closed before their reward, the connection dropping, the player leaving
// and coming back), every placement flow goes on. After each seeded run no loading overlay is
// left up, every waiting flow has gone on, no reward is paid without being earned or twice,
// the game runs at the time scale it had, and no button stays locked. A failing seed is
// printed so it can be replayed (HAULPARK_CHAOS_SEED=N runs that one alone).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "ads/AdsController.h"
#include "ads/placements/InterstitalAdsLevelWin.h"
#include "ads/placements/NativeAdScript.h"
#include "ads/placements/OpenAppChecker.h"
#include "ads/placements/ShowAdsOnPannels.h"
#include "ads/placements/WatchVideo.h"
#include "app/DriverProcess.h"
#include "content/CoreContent.h"
#include "engine/core/WorldSystem.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "remote/InterstitialCPController.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedConsent.h"

namespace {

// The network pumped at the start of each frame, as the program wires it.
class Pump : public engine::WorldSystem {
 public:
  explicit Pump(std::shared_ptr<ads::SimulatedAdNetwork> n) : network(std::move(n)) {}
  void OnFrameStart() override { network->Pump(); }
  std::shared_ptr<ads::SimulatedAdNetwork> network;
};

class AdsChaosTest : public ::testing::Test {
 public:
  AdsChaosTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::HostOptions options;
    options.dataDir = folder.path().string();
    options.seed = 1;
    options.frameStep = 0.1;  // long frames: the flows' waits are seconds
    host = std::make_unique<engine::EngineHost>(options);
    network =
        std::make_shared<ads::SimulatedAdNetwork>(ads::AdNetworkProfile::Immediate(), nullptr);
    network->SetMainThreadPoster([](std::function<void()> w) { engine::MainThread::Post(w); });
    consent = std::make_shared<ads::SimulatedConsent>(network, "");
    ads::SimulatedAdNetwork::Install(network);
    ads::SimulatedConsent::Install(consent);
    host->world().AddSystem<Pump>(network);
    AdsController::ForgetStartState();
    RegisterCoreContent();
    engine::Scenes::Register("AdsChaos", [](engine::Scene&) {
      engine::CreateObject("Canvas")->AddComponent<engine::Canvas>();
    });
  }
  ~AdsChaosTest() override {
    host.reset();
    ads::SimulatedConsent::Install(nullptr);
    ads::SimulatedAdNetwork::Install(nullptr);
    AdsController::ForgetStartState();
    engine::Application::SetNetworkReachable(true);
  }

  void Frame() { host->Step(); }
  void Frames(int n) { host->Steps(n); }

  app::testing::TempFolder folder;
  std::unique_ptr<engine::EngineHost> host;
  std::shared_ptr<ads::SimulatedAdNetwork> network;
  std::shared_ptr<ads::SimulatedConsent> consent;
};

ads::AdNetworkProfile RandomProfile(std::mt19937& random, std::uint32_t seed) {
  auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(random); };
  ads::AdNetworkProfile profile;
  profile.seed = seed;
  profile.fillRate = unit();
  profile.errorRate = unit();
  profile.loadLatencyMin = unit() * 1.0;
  profile.loadLatencyMax = profile.loadLatencyMin + unit() * 3.0;
  profile.expirySeconds = unit() < 0.3 ? unit() * 4.0 : 3600.0;
  profile.showFailRate = unit() * 0.5;
  profile.openDelay = unit() * 0.5;
  profile.autoCloseAfter = unit() < 0.3 ? -1.0 : unit() * 4.0;
  profile.closeBeforeRewardRate = unit();
  profile.connectionDropRate = unit() * 0.5;
  profile.bannerFillRate = unit();
  return profile;
}

// One run: a random network, a random mix of flows and disturbances, then the player tidies
// up (comes back online, closes what is on screen) and the flows must all have gone on.
std::string RunOnce(AdsChaosTest& t, std::uint32_t seed) {
  std::mt19937 random(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  AdsController* controller = AdsController::Instance();
  t.network->SetProfile(RandomProfile(random, seed));

  engine::SceneObject* canvas = engine::FindObject("Canvas", true);
  engine::SceneObject* run = engine::CreateObject("Run", canvas);
  int followUps = 0, rewards = 0;
  // The placements: a panel with an interstitial and banners, the level-complete interstitial
  // with its follow-up, and a rewarded-video button.
  auto makeButton = [&](engine::SceneObject* parent, const char* name) {
    engine::SceneObject* object = engine::CreateObject(name, parent);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
  };
  engine::SceneObject* panel = engine::CreateObject("Panel", run);
  panel->SetActive(false);
  engine::Button* panelButton = makeButton(panel, "PanelButton");
  auto* onPanel = panel->AddComponent<ShowAdsOnPannels>();
  onPanel->IsNative = chance(0.5);
  onPanel->_buttons = {panelButton};
  panel->AddComponent<NativeAdScript>()->IsCpBanner = chance(0.5);
  panel->AddComponent<OpenAppChecker>();
  engine::SceneObject* win = engine::CreateObject("LevelWin", run);
  win->SetActive(false);
  engine::Button* winButton = makeButton(win, "NextButton");
  auto* levelWin = win->AddComponent<InterstitalAdsLevelWin>();
  levelWin->btns = {winButton};
  levelWin->nativeadsload = [&followUps] { ++followUps; };
  engine::SceneObject* video = engine::CreateObject("WatchVideo", run);
  engine::Button* videoButton = makeButton(video, "VideoButton");
  auto* watch = video->AddComponent<WatchVideo>();
  watch->RewadFunction = [&rewards] { ++rewards; };
  t.Frame();

  // The flows, started at random moments, with the world misbehaving meanwhile.
  bool winOpened = false, winClosedEarly = false;
  int videoPresses = 0;
  for (int frame = 0; frame < 80; ++frame) {
    if (frame == 1 && chance(0.7)) panel->SetActive(true);
    if (frame == 2 && chance(0.7)) {
      win->SetActive(true);
      winOpened = true;
    }
    if (chance(0.04) && videoPresses < 2) {
      videoButton->Press();
      ++videoPresses;
    }
    if (chance(0.03)) controller->ShowInterstitialWithLoading();
    if (chance(0.02)) controller->ShowInterstitialCampaignWithLoading();
    if (chance(0.02)) controller->ShowOpenApp();
    if (chance(0.03))
      engine::Application::SetNetworkReachable(!engine::Application::IsNetworkReachable());
    if (chance(0.02)) engine::Application::NotifyFocus(chance(0.5));
    if (chance(0.05)) t.network->CloseShowing(chance(0.5));
    if (frame == 30 && chance(0.3)) panel->SetActive(false);
    if (frame == 25 && winOpened && chance(0.2)) {
      win->SetActive(false);
      winClosedEarly = true;
    }
    t.Frame();
  }

  // The player tidies up: back online and in front, closes what is on screen, retries.
  engine::Application::SetNetworkReachable(true);
  engine::Application::NotifyFocus(false);
  for (int frame = 0; frame < 200; ++frame) {
    t.network->CloseShowing(true);
    if (controller->_CPInterstitalAd && controller->_CPInterstitalAd->activeSelf())
      if (auto* cp = controller->_CPInterstitalAd->GetComponent<InterstitialCPController>())
        cp->Close();
    if (controller->_InternetWarningPannel && controller->_InternetWarningPannel->activeSelf())
      controller->TryAgain();
    t.Frame();
  }
  panel->SetActive(false);
  t.Frame();

  std::ostringstream problems;
  auto check = [&](bool ok, const char* what) {
    if (!ok) problems << what << "; ";
  };
  check(!controller->_LoadingScreen->activeSelf(), "interstitial loading screen left up");
  check(!controller->_RewardedLoading->activeSelf(), "rewarded loading screen left up");
  check(!controller->_OpenAppLoadingScreen->activeSelf(), "app-open loading screen left up");
  check(!controller->_InternetWarningPannel->activeSelf(), "no-internet panel left up");
  check(engine::Time::timeScale() == 1.0f, "time scale not given back");
  check(!AdsController::isAnyAdShowing, "an ad still counted as showing");
  check(panelButton->interactable, "panel button left locked");
  check(winButton->interactable, "level-complete button left locked");
  if (winOpened && !winClosedEarly) check(followUps == 1, "level-complete flow did not go on once");
  if (!winOpened || winClosedEarly) check(followUps == 0, "follow-up of a flow that never ended");
  check(rewards <= videoPresses, "more rewards than videos asked for");
  check(rewards <= t.network->rewardsEarned(), "a reward paid that was never earned");
  check(!t.network->showing(), "an ad left on screen");

  // Each run starts clean, so a failing seed replays alone as it ran here.
  for (auto* overlay :
       {controller->_LoadingScreen.get(), controller->_RewardedLoading.get(),
        controller->_OpenAppLoadingScreen.get(), controller->_InternetWarningPannel.get()})
    if (overlay) overlay->SetActive(false);
  engine::Destroy(run);
  t.network->ResetRewardsEarned();
  engine::Time::setTimeScale(1.0f);
  AdsController::isAnyAdShowing = false;
  t.Frame();
  return problems.str();
}

TEST_F(AdsChaosTest, EveryFlowGoesOnWhateverTheNetworkDoes) {
  ASSERT_TRUE(host->world().LoadNow("AdsChaos", engine::LoadMode::Single));
  Frame();
  AdsController* controller = AdsController::Instance();
  ASSERT_TRUE(controller);
  controller->Initialize();
  Frames(10);
  ASSERT_TRUE(controller->AdAvailability());

  std::uint32_t first = 0, count = 10000;
  if (const char* seed = std::getenv("HAULPARK_CHAOS_SEED")) {
    first = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    count = 1;
  } else if (const char* runs = std::getenv("HAULPARK_CHAOS_RUNS")) {
    count = static_cast<std::uint32_t>(std::strtoul(runs, nullptr, 10));
  }
  int failures = 0;
  for (std::uint32_t seed = first; seed < first + count && failures < 5; ++seed) {
    const std::string problems = RunOnce(*this, seed);
    if (!problems.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << seed << " (HAULPARK_CHAOS_SEED=" << seed << "): " << problems;
    }
  }
}

}  // namespace
