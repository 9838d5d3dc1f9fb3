/*
 * Records which of the four banner kinds are up, hides those, and holds the shared isAnyAdShowing
 * flag raised from enable until Restore brings the recorded banners back.
 */
#include "ads/placements/OpenAppChecker.h"

#include "ads/AdsController.h"

void OpenAppChecker::OnEnable() {
  AdsController* controller = AdsController::Instance();
  if (!controller) {
    AdsController::isAnyAdShowing = true;
    return;
  }
  // All four states are read before the first hide, so no hide can affect a later reading.
  isBannerShow = controller->IsBannerShow();
  isBannerNativeShow = controller->IsNativeBannerShow();
  isBannerCPShow = controller->isBannerCPShowing;
  isBannerNativeCPShow = controller->isBannerNativeCPShowing;
  AdsController::isAnyAdShowing = true;
  if (isBannerShow) controller->HideBanner();
  if (isBannerNativeShow) controller->HideBannerNative();
  if (isBannerCPShow) controller->HideBannerCp();
  if (isBannerNativeCPShow) controller->HideCPNative();
}

void OpenAppChecker::Restore() {
  AdsController::isAnyAdShowing = false;
  AdsController* controller = AdsController::Instance();
  if (!controller) return;
  if (isBannerNativeShow) controller->ShowBannerNative();
  // Asked after the native banner's turn, so the plain banner stays down while a native one is
  // reported showing.
  if (isBannerShow && !controller->IsNativeBannerShow()) controller->ShowBanner();
  if (isBannerCPShow) controller->ShowBannerCp();
  if (isBannerNativeCPShow) controller->ShowCPNative();
}
