#pragma once
// The game's banner: an anchored adaptive banner for landscape screens, 320 dp wide.
#include "ads/banners/BannerViewComponent.h"

class BannerViewController : public BannerViewComponent {
 protected:
  ads::AdSize BannerSize() const override { return ads::AdSize::AnchoredAdaptiveLandscape(320); }
  void OnFullScreenOpened() override;
};
