/*
 * Requests the banner on enable; without an ads controller, nothing happens.
 */
#include "ads/placements/BannerAds.h"

#include "ads/AdsController.h"

void BannerAds::OnEnable() {
  if (AdsController* controller = AdsController::Instance()) controller->ShowBanner();
}
