#pragma once
// A banner view of the ad network: created for an ad unit, a size and an anchor; loads ads into
// itself, shows, hides, moves and reports its size in screen pixels.
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace ads {

class BannerView {
 public:
  virtual ~BannerView() = default;

  // Loads a new ad into the view with a fresh, empty request; answers with OnBannerAdLoaded
  // or OnBannerAdLoadFailed.
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  virtual void Destroy() = 0;
  virtual float GetHeightInPixels() const = 0;
  virtual float GetWidthInPixels() const = 0;
  // Empty until an ad has loaded.
  virtual std::string ResponseInfo() const = 0;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
};

}  // namespace ads
