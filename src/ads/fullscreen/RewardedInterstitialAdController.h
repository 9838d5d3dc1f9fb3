#pragma once
// Holds at most one rewarded interstitial. No placement drives it; it is complete for scenes
// that bind its operations. It destroys its held ad before each load.
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/engine/Component.h"

class RewardedInterstitialAdController : public engine::Component {
 public:
  std::shared_ptr<ads::FullScreenAd> _rewardedInterstitialAd;

  void LoadAd();
  void ShowAd();
  void DestroyAd();
  void LogResponseInfo();
  void RegisterEventHandlers(const std::shared_ptr<ads::FullScreenAd>& ad);

 private:
  std::string _adUnitId = "ca-app-pub-3940256099942544/5354046379";
};
