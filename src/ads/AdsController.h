#pragma once
// The one place through which the game asks for advertisements. It starts the ad network after
// the consent step, decides whether ads may be requested on this device and connection, makes
// the start-up requests, and offers every other component its request, show, hide and query
// operations; each show is also gated by the placement's remote switch. It owns the loading
// overlays that placements raise while an ad is on its way, and runs a periodic connection
// check that pauses the game behind a no-internet warning and retries the remote fetch.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/BannerPosition.h"
#include "platform/ads/AdTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "remote/RemoteConfigAdsKey_Admob.h"

class AdsInit;
class AppOpenAdController;
class BannerViewController;
class ConsentController;
class InterstitialAdController;
class NativeBannerViewController;
class RemoteConfigAdsData;
class RewardedAdController;
class VersionUpdater;

class AdsController : public engine::Component {
 public:
  // The registered controller; else the first one found among the loaded scenes; else one
  // made from the prefab "AdsController". Registered in each case.
  static AdsController* Instance();

  bool _testAd = false;
  bool isUmpUsed = true;
  engine::Ref<ConsentController> consentController;
  bool isOpenAppAdUsed = true;
  engine::Ref<AppOpenAdController> openAdController;
  bool isBannerAdUsed = true;
  engine::Ref<BannerViewController> banner;
  bool isNativeAdUsed = true;
  engine::Ref<NativeBannerViewController> nativeBanner;
  bool isInterstitialAdUsed_MM = true;
  engine::Ref<InterstitialAdController> interstitial;
  bool isRewardedAdUsed = true;
  engine::Ref<RewardedAdController> rewardedAd;
  bool isBannerCPShowing = false;
  bool isBannerNativeCPShowing = false;
  engine::Ref<engine::SceneObject> _CPBannerAd;
  engine::Ref<engine::SceneObject> _CPNativeAd;
  engine::Ref<engine::SceneObject> _CPInterstitalAd;
  // Overlays raised by placements while an ad is on its way; the controller and the
  // wrappers take them down in every outcome.
  engine::Ref<engine::SceneObject> _OpenAppLoadingScreen;
  engine::Ref<engine::SceneObject> _LoadingScreen;
  engine::Ref<engine::SceneObject> _RewardedLoading;
  engine::Ref<engine::SceneObject> _InternetWarningPannel;
  engine::Ref<VersionUpdater> _UpdateVersionPannel;
  std::shared_ptr<AdsInit> AdsInitAddedEvents;
  // The remote ad settings (shared asset, lives for the process).
  RemoteConfigAdsData* remoteConfigAdsData = nullptr;
  std::string _API_Level;
  std::vector<std::string> ExculdeDevicesList;
  std::string _deviceModel;
  bool isDeviceExculde = true;
  bool isAdmobInitialized = false;
  float adRequestDealy = 0.3f;    // game seconds between the start-up requests
  float pingInterval = 5.0f;      // game seconds between connection checks
  int checkmobilememorysize = 0;  // gigabytes: the low-tier bound
  // The device has less memory than the low-tier bound: the full-screen wrappers load their
  // alternate ad units.
  bool islowtierdevice = false;
  bool isexcludedevie = false;

  // Some full-screen overlay or ad is up; the app-open ad stays away while it is.
  static inline bool isAnyAdShowing = false;
  // Start state of the ad network: none (not started, or the last start failed), false
  // (requested), true (started).
  static inline std::optional<bool> _isInitialized;
  // Devices that get test ads and the consent form's test geography: the simulator and one
  // development device (a hashed id).
  static inline std::vector<std::string> TestDeviceIds{"SIMULATOR",
                                                       "5F1C0A7E9B3D48A2B6C4E8D01F2A3B4C"};

  // Lifecycle and queries.
  void Initialize();
  bool AdAvailability() const;
  void CheckLowTierDevice();
  void TryAgain();
  void IsUpdateVersionAvailable();
  bool IsBannerShow() const;
  bool IsNativeBannerShow() const;
  bool IsRewaredVideo() const;

  // Requests.
  void RequestOpenApp();
  void RequestBanner();
  void RequestBannerNative();
  void RequestInterstitial();
  void RequestRewardBasedVideo();

  // Shows and hides.
  void ShowOpenApp();
  void ShowBanner();
  void HideBanner();
  void ChangeBannerPosition(BannerPosition adPosition);
  void ChangeNativeBannerPosition(BannerPosition adPosition);
  void ShowBannerNative();
  void HideBannerNative();
  void ShowBannerCp();
  void HideBannerCp();
  void ShowCPNative();
  void HideCPNative();
  void ShowCPInterstitial();
  void HideCPInterstitial();
  void ShowInterstitial();
  void ShowInterstitialCampaign();
  void ShowInterstitialWithLoading();
  void ShowInterstitialCampaignWithLoading();
  void ShowRewaredVideo();
  void ShowWatchVideoAD();
  // Replaces the action run when the player earns a rewarded video's reward.
  void AddRewardEvent(std::function<void()> rewardevent);

  // Routines.
  engine::Routine InitializeFullScreenAds();
  engine::Routine TestConnection();
  engine::Routine ShowDelayAd();
  engine::Routine WatchVideo();

  // The internet is reachable through the carrier or a local network.
  static bool InternetReachable();
  // Clears the process-wide start state (tests that start the network again).
  static void ForgetStartState();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void InitializedSDK();
  void StartSdk();
  void OnSdkStarted(const ads::InitializationStatus* status);
  void OnConsentGathered(std::optional<std::string> error);
  void _ShowAndroidToastMessage(const std::string& message);
  bool PlacementOn(RemoteConfigAdsKey_Admob key) const;  // the placement's remote switch
  void HideIfActive(const engine::Ref<engine::SceneObject>& overlay) const;

  static inline engine::Ref<AdsController> _instance;
  std::uint64_t adsInitListener_ = 0;
};
