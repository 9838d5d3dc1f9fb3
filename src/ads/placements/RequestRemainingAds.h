#pragma once
// On its first frame: places and shows the banner for this scene, and once per run requests
// the rewarded video and the native banner (loaded hidden).
#include "ads/BannerPosition.h"
#include "platform/engine/Component.h"

class RequestRemainingAds : public engine::Component {
 public:
  BannerPosition _bannerPos = BannerPosition::Top;

 protected:
  void OnStart() override;
};
