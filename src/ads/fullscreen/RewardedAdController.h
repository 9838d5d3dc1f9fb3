#pragma once
// Holds at most one rewarded video: loads it, shows it with the reward handler, forwards an
// earned reward to the event the ads controller installed, and takes the rewarded loading
// overlay down when the video closes, fails to open or is not ready.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/engine/Component.h"

class RewardedAdController : public engine::Component {
 public:
  std::string _adUnitId = "ca-app-pub-3940256099942544/5224354917";
  std::string _adUnitIdStatic = "ca-app-pub-3940256099942544/5224354917";
  std::shared_ptr<ads::FullScreenAd> _rewardedAd;
  // Run when the player has earned the reward; replaced (not added to) by the ads controller.
  std::function<void()> OnUserEarnedRewardEvent;

  void LoadAd();
  void ShowAd();
  void DestroyAd();
  void LogResponseInfo();
  bool IsAdLoaded() const { return _rewardedAd && _rewardedAd->CanShowAd(); }
  void RegisterEventHandlers(const std::shared_ptr<ads::FullScreenAd>& ad);
};
