/*
 * Shows the scene's banner at each start and uses a static flag to limit the other requests to one
 * round per run.
 */
#include "ads/placements/RequestRemainingAds.h"

#include "ads/AdsController.h"
#include "core/StaticVariablesScript.h"

void RequestRemainingAds::OnStart() {
  // 1. The banner of this scene.
  AdsController* controller = AdsController::Instance();
  if (!controller) return;
  controller->ChangeBannerPosition(_bannerPos);
  controller->ShowBanner();
  // 2. The rest, once per launch.
  if (StaticVariablesScript::isGameStart) return;
  controller->RequestRewardBasedVideo();
  controller->RequestBannerNative();
  controller->HideBannerNative();
  // Set after the requests, so a start that found no controller leaves them to a later one.
  StaticVariablesScript::isGameStart = true;
}
