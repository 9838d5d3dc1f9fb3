#pragma once
// On the level-complete panel: after a delay, the loading screen and an interstitial with the
// panel's buttons locked, then the follow-up event. The buttons are given back when the flow
// ends or the panel closes mid-flow.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Button.h"

class InterstitalAdsLevelWin : public engine::Component {
 public:
  float waittime = 3.0f;  // real seconds before the loading screen
  std::vector<engine::Ref<engine::Button>> btns;
  std::function<void()> nativeadsload;  // fired when the flow ends

  void CompletAdsWin();
  void ButtonsIntreactableFalseorTrue(bool isActive);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine InterstitialFlow();
  bool buttonsLocked_ = false;
  bool overlayRaised_ = false;
};
