#pragma once
// A headless world with an ads controller (its three overlays as children) and a simulated
// network on the world's real-time clock, pumped after every frame and delivering on the main
// thread, as the running game wires it.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/ConsentController.h"
#include "ads/banners/BannerViewController.h"
#include "ads/banners/NativeBannerViewController.h"
#include "ads/fullscreen/AppOpenAdController.h"
#include "ads/fullscreen/InterstitialAdController.h"
#include "ads/fullscreen/RewardedAdController.h"
#include "engine_core/WorldFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "remote/RemoteConfigAdsData.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedConsent.h"

namespace ads_testing {

class AdsFixture : public engine::testing::WorldFixture {
 protected:
  AdsFixture() {
    engine::Log::SetEnabled(true);
    network =
        std::make_shared<ads::SimulatedAdNetwork>(ads::AdNetworkProfile::Immediate(), nullptr);
    network->SetRaiseAdEventsOnMainThread(true);
    ads::SimulatedAdNetwork::Install(network);
    for (auto key :
         {RemoteConfigAdsKey_Admob::OpenApp, RemoteConfigAdsKey_Admob::Banner,
          RemoteConfigAdsKey_Admob::BannerNative, RemoteConfigAdsKey_Admob::Interstitial,
          RemoteConfigAdsKey_Admob::Interstitial_Campaign, RemoteConfigAdsKey_Admob::Rewarded})
      settings.admobAd.push_back({key, true});
    root = world.CreateObject("AdsController", nullptr);
    controller = root->AddComponent<AdsController>();
    controller->remoteConfigAdsData = &settings;
    controller->_OpenAppLoadingScreen = Overlay("OpenAppLoading");
    controller->_LoadingScreen = Overlay("Loading");
    controller->_RewardedLoading = Overlay("RewardedLoading");
    AdsController::isAnyAdShowing = false;
  }
  void TearDown() override {
    WorldFixture::TearDown();
    ads::SimulatedConsent::Install(nullptr);
    ads::SimulatedAdNetwork::Install(nullptr);
    AdsController::ForgetStartState();
    engine::Application::SetNetworkReachable(true);
  }

  // The controller wired as the game's prefab wires it: consent, the full-screen wrappers, the
  // banner views and the cross-promotion banner and native panels with their switches on.
  void WireController() {
    AdsController::ForgetStartState();
    consent = std::make_shared<ads::SimulatedConsent>(network, "");
    ads::SimulatedConsent::Install(consent);
    controller->consentController = root->AddComponent<ConsentController>();
    controller->openAdController = root->AddComponent<AppOpenAdController>();
    controller->interstitial = root->AddComponent<InterstitialAdController>();
    controller->rewardedAd = root->AddComponent<RewardedAdController>();
    controller->banner = root->AddComponent<BannerViewController>();
    controller->nativeBanner = root->AddComponent<NativeBannerViewController>();
    controller->_CPBannerAd = Overlay("CPBanner");
    controller->_CPNativeAd = Overlay("CPNative");
    settings.bannerCPAds.push_back({RemoteConfigAdsKey_CPBanner::CP_Banner, true});
    settings.nativeCPAds.push_back({RemoteConfigAdsKey_CPNative::CP_Native, true});
  }

  engine::SceneObject* Overlay(const std::string& name) {
    engine::SceneObject* overlay = world.CreateObject(name, root);
    overlay->SetActive(false);
    return overlay;
  }
  void SetProfile(ads::AdNetworkProfile profile) { network->SetProfile(profile); }
  // Frames of the world, the network's due answers delivered after each.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 60.0);
      world.Frame();
      network->Pump();
    }
  }
  void Run() { Run(1.0 / 60.0); }

  std::uint64_t Mark() const { return engine::Log::Capture().Since(0).next; }
  // The texts of the lines written since `mark`, "E " before error-level ones.
  std::vector<std::string> LinesSince(std::uint64_t mark) const {
    std::vector<std::string> texts;
    for (const auto& line : engine::Log::Capture().Since(mark).lines)
      texts.push_back((line.level == engine::LogLevel::Error ? "E " : "") + line.text);
    return texts;
  }

  std::shared_ptr<ads::SimulatedAdNetwork> network;
  std::shared_ptr<ads::SimulatedConsent> consent;
  RemoteConfigAdsData settings;
  engine::SceneObject* root = nullptr;
  AdsController* controller = nullptr;
};

}  // namespace ads_testing
