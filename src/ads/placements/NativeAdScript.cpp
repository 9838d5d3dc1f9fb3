#include "ads/placements/NativeAdScript.h"

#include "ads/AdsController.h"

void NativeAdScript::OnEnable() {
  AdsController* controller = AdsController::Instance();
  isbanner = controller && controller->IsBannerShow();
  StartRoutine(SwitchBanners());
}

engine::Routine NativeAdScript::SwitchBanners() {
  // 1. Wait for the loading screen's own flag to go down.
  for (;;) {
    AdsController* controller = AdsController::Instance();
    if (!controller || !controller->_LoadingScreen || !controller->_LoadingScreen->activeSelf())
      break;
    co_await engine::NextFrame();
  }
  // 2. The delay.
  co_await engine::WaitRealSeconds(Delay);
  AdsController* controller = AdsController::Instance();
  if (!controller) co_return;
  // 3. The native banner instead of the banner.
  if (IsNative) {
    controller->HideBanner();
    controller->ShowBannerNative();
  }
  // 4. The cross-promotion banner instead of the banner.
  if (IsCpBanner) {
    controller->HideBanner();
    controller->ShowBannerCp();
  }
}

void NativeAdScript::OnDisable() {
  AdsController* controller = AdsController::Instance();
  if (!controller) return;
  if (isbanner) controller->ShowBanner();
  if (IsNative) controller->HideBannerNative();
  if (IsCpBanner) controller->HideBannerCp();
  if (IsNative || IsCpBanner) controller->ShowBanner();
}
