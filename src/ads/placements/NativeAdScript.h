#pragma once
// On a panel: once the loading screen is down and a short delay has passed, the native or the
// cross-promotion banner takes the banner's place; when the panel goes, the banner returns.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class NativeAdScript : public engine::Component {
 public:
  float Delay = 0.1f;  // real seconds
  bool IsNative = false;
  bool IsCpBanner = false;
  bool isbanner = false;  // the banner was showing when the panel opened

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine SwitchBanners();
};
