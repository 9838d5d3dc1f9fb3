/*
 * Keeps a rewarded interstitial through load, show and reload. Every load first discards the held
 * ad, so between a request and its successful answer nothing can be shown, and a failed load
 * leaves nothing held. Closing an ad starts the next load by itself, while a show request without
 * a showable ad starts one and returns. An earned reward is only logged here, with no event to
 * forward it.
 */
#include "ads/fullscreen/RewardedInterstitialAdController.h"

#include <sstream>

#include "ads/AdsController.h"
#include "ads/fullscreen/FullScreenAdLines.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace {

// Values follow the field order of FullScreenAdLines. The null entry is the showing line, so code
// using this set must not log that field; ShowAd here writes none.
const FullScreenAdLines kLines{
    "Loading rewarded interstitial ad.",
    "Rewarded interstitial ad failed to load an ad with error : ",
    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
    "Rewarded interstitial ad loaded with response : ",
    nullptr,
    "Rewarded interstitial ad is not ready yet.",
    "Rewarded interstitial ad paid {0} {1}.",
    "Rewarded interstitial ad recorded an impression.",
    "Rewarded interstitial ad was clicked.",
    "Rewarded interstitial ad full screen content opened.",
    "Rewarded interstitial ad full screen content closed.",
    "Rewarded interstitial ad failed to open full screen content with error : ",
    "Destroying rewarded interstitial ad.",
};

// The overlay is the same controller object that RewardedAdController hides, so taking it down
// here affects both formats.
void HideRewardedLoading() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->_RewardedLoading) controller->_RewardedLoading->SetActive(false);
}

}  // namespace

void RewardedInterstitialAdController::LoadAd() {
  // The old ad is destroyed before the request, not when the answer comes, so a showable ad is
  // lost even if the new load fails.
  if (_rewardedInterstitialAd) DestroyAd();
  // The callback relies on the liveness test in LoadFullScreenAd and does not repeat it.
  engine::Ref<RewardedInterstitialAdController> self(this);
  LoadFullScreenAd(*this, ads::AdFormat::RewardedInterstitial, _adUnitId, kLines,
                   [self](std::shared_ptr<ads::FullScreenAd> ad) {
                     self->_rewardedInterstitialAd = ad;
                     self->RegisterEventHandlers(ad);
                   });
}

void RewardedInterstitialAdController::ShowAd() {
  if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
    _rewardedInterstitialAd->Show([](const ads::Reward& reward) {
      std::ostringstream line;
      line << "Rewarded interstitial ad rewarded : " << reward.amount;
      engine::Log::Info(line.str());
    });
    return;
  }
  // A held ad that cannot be shown is destroyed inside LoadAd, so no separate cleanup is needed
  // here.
  LoadAd();
  engine::Log::Info(kLines.notReady);  // the normal answer before an ad has loaded
}

void RewardedInterstitialAdController::DestroyAd() {
  if (!_rewardedInterstitialAd) return;
  engine::Log::Info(kLines.destroying);
  _rewardedInterstitialAd->Destroy();
  _rewardedInterstitialAd.reset();
}

void RewardedInterstitialAdController::LogResponseInfo() {
  if (_rewardedInterstitialAd) engine::Log::Info(_rewardedInterstitialAd->ResponseInfo());
}

void RewardedInterstitialAdController::RegisterEventHandlers(
    const std::shared_ptr<ads::FullScreenAd>& ad) {
  LogPaidImpressionAndClicks(*ad, kLines);
  engine::Ref<RewardedInterstitialAdController> self(this);
  ad->OnAdFullScreenContentOpened = [] { engine::Log::Info(kLines.opened); };
  ad->OnAdFullScreenContentClosed = [self] {
    // No CanShowAd test is made, unlike in the other full-screen wrappers, because LoadAd replaces
    // the held ad in any case.
    if (self) self->LoadAd();
    HideRewardedLoading();
    engine::Log::Info(kLines.closed);
  };
  ad->OnAdFullScreenContentFailed = [](const ads::AdError& error) {
    HideRewardedLoading();
    engine::Log::Error(kLines.failedToOpen + error.ToString());
  };
}
