#pragma once
// The native banner at its position while its panel is up (the cross-promotion native panel
// when the native banner is refused); the banner comes back when the panel goes.
#include "ads/BannerPosition.h"
#include "platform/engine/Component.h"

class NativeBanner : public engine::Component {
 public:
  BannerPosition _nativePos = BannerPosition::Top;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
