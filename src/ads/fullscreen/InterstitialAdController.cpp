/*
 * Loads an interstitial, shows it on request and asks for another once it is used up. A show
 * request without a showable ad becomes a load request, so the caller has to ask again later. The
 * loading screen belongs to the ads controller and is raised elsewhere; the code here only takes
 * it down, on the not-ready path and in the opened, closed and failed handlers.
 */
#include "ads/fullscreen/InterstitialAdController.h"

#include "ads/AdsController.h"
#include "ads/fullscreen/FullScreenAdLines.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace {

// Entries follow the field order of FullScreenAdLines, and the object must stay static because the
// ad's handlers refer to it.
const FullScreenAdLines kLines{
    "Loading interstitial ad.",
    "Interstitial ad failed to load an ad with error : ",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "Interstitial ad loaded with response : ",
    "Showing interstitial ad.",
    "Interstitial ad is not ready yet.",
    "Interstitial ad paid {0} {1}.",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
    "Destroying interstitial ad.",
};

void HideLoadingScreen() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->_LoadingScreen) controller->_LoadingScreen->SetActive(false);
}

}  // namespace

void InterstitialAdController::LoadAd() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->islowtierdevice) {
    // This overwrites the regular unit, so later loads keep the alternate one even if the flag is
    // cleared.
    _adUnitId = _adUnitIdStatic;
    engine::Log::Info("IsLowTierDevice");
  } else {
    engine::Log::Info("IsMidTierDevice");
  }
  engine::Log::Info("Interstitial Id" + _adUnitId);  // a plain diagnostic
  // No test of self is needed in the callback, as LoadFullScreenAd drops the answer when this
  // component is gone.
  engine::Ref<InterstitialAdController> self(this);
  LoadFullScreenAd(*this, ads::AdFormat::Interstitial, _adUnitId, kLines,
                   [self](std::shared_ptr<ads::FullScreenAd> ad) {
                     self->_interstitialAd = ad;
                     self->RegisterEventHandlers(ad);
                   });
}

void InterstitialAdController::ShowAd() {
  if (_interstitialAd && _interstitialAd->CanShowAd()) {
    engine::Log::Info(kLines.showing);
    _interstitialAd->Show();
    return;
  }
  // InterstitalAdsLevelWin keeps its buttons locked until this screen is down, so a request that
  // shows nothing must hide it too.
  HideLoadingScreen();
  LoadAd();
  engine::Log::Info(kLines.notReady);  // the normal answer before an ad has loaded
}

void InterstitialAdController::DestroyAd() {
  if (!_interstitialAd) return;
  engine::Log::Info(kLines.destroying);
  _interstitialAd->Destroy();
  _interstitialAd.reset();
}

void InterstitialAdController::LogResponseInfo() {
  if (_interstitialAd) engine::Log::Info(_interstitialAd->ResponseInfo());
}

void InterstitialAdController::RegisterEventHandlers(const std::shared_ptr<ads::FullScreenAd>& ad) {
  LogPaidImpressionAndClicks(*ad, kLines);
  engine::Ref<InterstitialAdController> self(this);
  ad->OnAdFullScreenContentOpened = [] {
    HideLoadingScreen();
    engine::Log::Info(kLines.opened);
  };
  ad->OnAdFullScreenContentClosed = [self] {
    HideLoadingScreen();
    // A reload happens only when the held ad can no longer be shown; after DestroyAd nothing is
    // held and closing starts no load.
    if (self && self->_interstitialAd && !self->_interstitialAd->CanShowAd()) self->LoadAd();
    engine::Log::Info(kLines.closed);
  };
  ad->OnAdFullScreenContentFailed = [](const ads::AdError& error) {
    HideLoadingScreen();
    engine::Log::Error(kLines.failedToOpen + error.ToString());
  };
}
