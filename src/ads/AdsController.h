#pragma once
// The one place through which the game asks for advertisements. This is the controller's
// outline: the accessor, the overlays other components raise and the operations they call.
// No scene creates a controller yet, so `Instance()` answers nullptr and callers take their
// no-ads paths.
#include <functional>
#include <string>
#include <vector>

#include "ads/BannerPosition.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class RemoteConfigAdsData;

class AdsController : public engine::Component {
 public:
  // The registered controller; else the first one found among the loaded scenes (which is
  // then registered); nullptr when none exists.
  static AdsController* Instance();

  // Overlays raised by placements while an ad is on its way; the controller takes them down.
  engine::Ref<engine::SceneObject> _OpenAppLoadingScreen;
  engine::Ref<engine::SceneObject> _LoadingScreen;
  engine::Ref<engine::SceneObject> _RewardedLoading;
  // The remote ad settings (shared asset, lives for the process).
  RemoteConfigAdsData* remoteConfigAdsData = nullptr;
  // The device has less memory than the low-tier bound: the full-screen wrappers load their
  // alternate ad units.
  bool islowtierdevice = false;
  // Some full-screen overlay or ad is up; the app-open ad stays away while it is.
  static inline bool isAnyAdShowing = false;
  // Devices that get test ads and the consent form's test geography: the simulator and one
  // development device (a hashed id).
  static inline std::vector<std::string> TestDeviceIds{"SIMULATOR",
                                                       "5F1C0A7E9B3D48A2B6C4E8D01F2A3B4C"};

  // True when ads may be requested and shown on this device and connection.
  bool AdAvailability();
  void ShowOpenApp();
  void ShowInterstitial();
  void ShowInterstitialCampaign();
  // Loading screen for 2 s of real time, then the interstitial.
  void ShowInterstitialWithLoading();
  void ShowInterstitialCampaignWithLoading();
  void ChangeBannerPosition(BannerPosition adPosition);
  void ChangeNativeBannerPosition(BannerPosition adPosition);
  void HideBannerNative();
  bool IsRewaredVideo();
  void ShowRewaredVideo();
  void ShowWatchVideoAD();
  // Replaces the action run when the user earns a rewarded video's reward.
  void AddRewardEvent(std::function<void()> rewardevent);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<AdsController> _instance;
  std::function<void()> rewardEvent_;
};
