#pragma once
// The game's native banner: a medium-rectangle banner view (300 x 250 dp), used as a large
// overlay on panels. Its background needs a show; an opened full-screen content alone does
// not paint it.
#include "ads/banners/BannerViewComponent.h"

class NativeBannerViewController : public BannerViewComponent {
 protected:
  ads::AdSize BannerSize() const override { return ads::AdSize::MediumRectangle(); }
  void OnFullScreenOpened() override;
};
