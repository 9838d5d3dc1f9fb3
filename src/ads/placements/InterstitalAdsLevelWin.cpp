#include "ads/placements/InterstitalAdsLevelWin.h"

#include "ads/AdsController.h"

void InterstitalAdsLevelWin::ButtonsIntreactableFalseorTrue(bool isActive) {
  for (auto& button : btns)
    if (button) button->interactable = isActive;
  buttonsLocked_ = !isActive;
}

void InterstitalAdsLevelWin::OnEnable() {
  CompletAdsWin();
}

void InterstitalAdsLevelWin::CompletAdsWin() {
  StartRoutine(InterstitialFlow());
}

engine::Routine InterstitalAdsLevelWin::InterstitialFlow() {
  // 1. Buttons locked; the delay.
  ButtonsIntreactableFalseorTrue(false);
  co_await engine::WaitRealSeconds(waittime);
  // 2. No controller: buttons back and the follow-up. Else the loading screen for 2 s.
  AdsController* controller = AdsController::Instance();
  if (!controller) {
    ButtonsIntreactableFalseorTrue(true);
    if (nativeadsload) nativeadsload();
    co_return;
  }
  if (controller->_LoadingScreen) {
    controller->_LoadingScreen->SetActive(true);
    overlayRaised_ = true;
  }
  co_await engine::WaitRealSeconds(2.0f);
  // 3. The interstitial; 4. until its loading screen is down.
  if ((controller = AdsController::Instance())) controller->ShowInterstitial();
  for (;;) {
    controller = AdsController::Instance();
    if (!controller || !controller->_LoadingScreen ||
        !controller->_LoadingScreen->activeInHierarchy())
      break;
    co_await engine::NextFrame();
  }
  // 5. Buttons back and the follow-up.
  overlayRaised_ = false;
  ButtonsIntreactableFalseorTrue(true);
  if (nativeadsload) nativeadsload();
}

// A panel closed mid-flow gives its buttons back and takes down the loading screen it raised.
void InterstitalAdsLevelWin::OnDisable() {
  if (buttonsLocked_) ButtonsIntreactableFalseorTrue(true);
  if (!overlayRaised_) return;
  overlayRaised_ = false;
  AdsController* controller = AdsController::Instance();
  if (controller && controller->_LoadingScreen) controller->_LoadingScreen->SetActive(false);
}
