#include "ads/placements/ShowAdsOnPannels.h"

#include "ads/AdsController.h"

void ShowAdsOnPannels::IsInteractableButton(bool status) {
  for (auto& button : _buttons)
    if (button) button->interactable = status;
  buttonsLocked_ = !status;
}

void ShowAdsOnPannels::OnEnable() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->AdAvailability()) {
    IsInteractableButton(false);
    StartRoutine(InterstitialThenBanners());
    return;
  }
  if (!controller) return;
  if (IsNative) controller->ShowBannerNative();
  if (IsCpBanner) controller->ShowBannerCp();
}

engine::Routine ShowAdsOnPannels::InterstitialThenBanners() {
  // 1. The delay.
  co_await engine::WaitRealSeconds(_waitPlayAds);
  // 2. The loading screen for 3 s.
  if (AdsController* controller = AdsController::Instance();
      controller && controller->_LoadingScreen) {
    controller->_LoadingScreen->SetActive(true);
    overlayRaised_ = true;
  }
  co_await engine::WaitRealSeconds(3.0f);
  // 3. The interstitial; 4. until its loading screen is down.
  if (AdsController* controller = AdsController::Instance()) controller->ShowInterstitial();
  for (;;) {
    AdsController* controller = AdsController::Instance();
    if (!controller || !controller->_LoadingScreen ||
        !controller->_LoadingScreen->activeInHierarchy())
      break;
    co_await engine::NextFrame();
  }
  overlayRaised_ = false;
  // 5. The panel's banners in the banner's place.
  if (AdsController* controller = AdsController::Instance()) {
    if (IsNative) controller->ShowBannerNative();
    if (IsCpBanner) controller->ShowBannerCp();
    if (IsNative || IsCpBanner) controller->HideBanner();
  }
  // 6. The buttons back.
  IsInteractableButton(true);
}

void ShowAdsOnPannels::OnDisable() {
  // A panel closed mid-flow would otherwise keep its buttons locked and its loading screen up
  // for good.
  if (buttonsLocked_) IsInteractableButton(true);
  AdsController* controller = AdsController::Instance();
  if (!controller) return;
  if (overlayRaised_ && controller->_LoadingScreen) controller->_LoadingScreen->SetActive(false);
  overlayRaised_ = false;
  if (IsNative) controller->HideBannerNative();
  if (IsCpBanner) controller->HideBannerCp();
  if (IsNative || IsCpBanner) controller->ShowBanner();
}
