/*
 * Moves the native banner to its panel's position before showing it; on disable, hides it and then
 * requests the ordinary banner.
 */
#include "ads/placements/NativeBanner.h"

#include "ads/AdsController.h"

void NativeBanner::OnEnable() {
  AdsController* controller = AdsController::Instance();
  if (!controller) return;
  controller->ChangeNativeBannerPosition(_nativePos);
  controller->ShowBannerNative();
}

void NativeBanner::OnDisable() {
  AdsController* controller = AdsController::Instance();
  if (!controller) return;
  controller->HideBannerNative();
  controller->ShowBanner();
}
