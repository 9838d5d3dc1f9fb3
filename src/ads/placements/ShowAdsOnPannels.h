#pragma once
// On a panel: while ads are available, an interstitial after a short delay with the panel's
// buttons locked, then the native or cross-promotion banner; otherwise those banners at once.
// The buttons are given back, and the loading screen taken down, when the flow ends or the
// panel closes mid-flow.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Button.h"

class ShowAdsOnPannels : public engine::Component {
 public:
  bool IsNative = false;
  bool IsCpBanner = true;
  float _waitPlayAds = 2.0f;  // real seconds before the loading screen
  std::vector<engine::Ref<engine::Button>> _buttons;

  void IsInteractableButton(bool status);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine InterstitialThenBanners();
  bool buttonsLocked_ = false;
  bool overlayRaised_ = false;  // this flow raised the loading screen and waits on it
};
