#pragma once
// One loaded full-screen ad (app-open, interstitial, rewarded, rewarded interstitial), as the
// network hands it out after a successful load. Its events are delivered where the network
// delivers callbacks (the main thread once the game asks for that); one handler per event.
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace ads {

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  virtual AdFormat format() const = 0;
  // False once the ad has been shown, after it expired, or after Destroy.
  virtual bool CanShowAd() const = 0;
  // Puts the ad on screen; for the two rewarded formats the reward handler is called when the
  // player has earned the reward (before the ad closes). A show that cannot happen answers
  // with OnAdFullScreenContentFailed.
  virtual void Show(std::function<void(const Reward&)> onUserEarnedReward = {}) = 0;
  virtual void Destroy() = 0;
  // Printable description of the answer that delivered the ad (adapter, response id).
  virtual std::string ResponseInfo() const = 0;

  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

}  // namespace ads
