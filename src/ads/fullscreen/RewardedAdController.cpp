/*
 * Loads a rewarded video, shows it and passes an earned reward on to the installed event. The
 * reward arrives through the callback given to Show, while closing and failure arrive through
 * handlers attached at load time, so granting a reward does not depend on the closed handler. When
 * no video can be shown, the request turns into a load and the caller must ask again.
 */
#include "ads/fullscreen/RewardedAdController.h"

#include <sstream>

#include "ads/AdsController.h"
#include "ads/fullscreen/FullScreenAdLines.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace {

// The order is that of the fields in FullScreenAdLines; handlers keep references to this object,
// so it must remain static.
const FullScreenAdLines kLines{
    "Loading rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Rewarded ad loaded with response : ",
    "Showing rewarded ad.",
    "Rewarded ad is not ready yet.",
    "Rewarded ad paid {0} {1}.",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
    "Destroying rewarded ad.",
};

void HideRewardedLoading() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->_RewardedLoading) controller->_RewardedLoading->SetActive(false);
}

}  // namespace

void RewardedAdController::LoadAd() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->islowtierdevice) _adUnitId = _adUnitIdStatic;
  // LoadFullScreenAd tests the component before running the callback, so self can be used there
  // directly.
  engine::Ref<RewardedAdController> self(this);
  LoadFullScreenAd(*this, ads::AdFormat::Rewarded, _adUnitId, kLines,
                   [self](std::shared_ptr<ads::FullScreenAd> ad) {
                     self->_rewardedAd = ad;
                     self->RegisterEventHandlers(ad);
                   });
}

void RewardedAdController::ShowAd() {
  if (IsAdLoaded()) {
    engine::Log::Info(kLines.showing);
    engine::Ref<RewardedAdController> self(this);
    // The callback may run after the scene has gone; then neither the event nor the log line
    // follows. With the component alive, the event runs first, and an empty event is skipped while
    // the reward is still logged.
    _rewardedAd->Show([self](const ads::Reward& reward) {
      if (!self) return;
      if (self->OnUserEarnedRewardEvent) self->OnUserEarnedRewardEvent();
      std::ostringstream line;
      line << "Rewarded ad granted a reward: " << reward.amount << ' ' << reward.type;
      engine::Log::Info(line.str());
    });
    return;
  }
  // Nothing will open or close on this path, so no handler would take the overlay down.
  HideRewardedLoading();
  LoadAd();
  engine::Log::Info(kLines.notReady);  // the normal answer before an ad has loaded
}

void RewardedAdController::DestroyAd() {
  if (!_rewardedAd) return;
  engine::Log::Info(kLines.destroying);
  _rewardedAd->Destroy();
  _rewardedAd.reset();
}

void RewardedAdController::LogResponseInfo() {
  if (_rewardedAd) engine::Log::Info(_rewardedAd->ResponseInfo());
}

void RewardedAdController::RegisterEventHandlers(const std::shared_ptr<ads::FullScreenAd>& ad) {
  LogPaidImpressionAndClicks(*ad, kLines);
  engine::Ref<RewardedAdController> self(this);
  ad->OnAdFullScreenContentOpened = [] { engine::Log::Info(kLines.opened); };
  ad->OnAdFullScreenContentClosed = [self] {
    // Only a held video that can no longer be shown triggers a reload, which keeps a fresh
    // replacement from being requested twice.
    if (self && self->_rewardedAd && !self->_rewardedAd->CanShowAd()) self->LoadAd();
    HideRewardedLoading();
    engine::Log::Info(kLines.closed);
  };
  ad->OnAdFullScreenContentFailed = [](const ads::AdError& error) {
    HideRewardedLoading();
    engine::Log::Error(kLines.failedToOpen + error.ToString());
  };
}
