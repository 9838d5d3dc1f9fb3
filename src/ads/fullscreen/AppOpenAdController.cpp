/*
 * Drives an app-open ad from request to close. A successful load stores the ad, sets its deadline
 * and attaches the event handlers; a show request either starts the delayed routine or asks for a
 * new load. Foreground notices join the same show path when the remote configuration allows it.
 * The routine raises the overlay, and the closed and failed handlers take it down again.
 */
#include "ads/fullscreen/AppOpenAdController.h"

#include "ads/AdsController.h"
#include "ads/fullscreen/FullScreenAdLines.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "remote/RemoteConfigAdsData.h"

namespace {

// The values are positional, so their order must match the fields of FullScreenAdLines. Static
// storage matters too, because callbacks keep references to this object long after the call that
// registered them.
const FullScreenAdLines kLines{
    "Loading app open ad.",
    "App open ad failed to load an ad with error : ",
    "Unexpected error: App open ad load event fired with  null ad and null error.",
    "App open ad loaded with response : ",
    "Showing app open ad.",
    "App open ad is not ready yet.",
    "App open ad paid {0} {1}.",
    "App open ad recorded an impression.",
    "App open ad was clicked.",
    "App open ad full screen content opened.",
    "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : ",
    "Destroying app open ad.",
};

void HideOpenAppOverlay() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->_OpenAppLoadingScreen)
    controller->_OpenAppLoadingScreen->SetActive(false);
}

}  // namespace

void AppOpenAdController::LoadAd() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->islowtierdevice) _adUnitId = _adUnitIdStatic;
  // The callback below uses self without a test because LoadFullScreenAd has already checked that
  // this same component is alive.
  engine::Ref<AppOpenAdController> self(this);
  LoadFullScreenAd(*this, ads::AdFormat::AppOpen, _adUnitId, kLines,
                   [self](std::shared_ptr<ads::FullScreenAd> ad) {
                     self->_appOpenAd = ad;
                     // TIMEOUT is 14400 s, so an ad that arrives at 100 s passes the test in
                     // ShowAd until just before 14500 s.
                     self->_expireTime = engine::Time::realtimeSinceStartup() + TIMEOUT;
                     self->RegisterEventHandlers(ad);
                   });
}

void AppOpenAdController::ShowAd() {
  if (HeldAndShowable() && engine::Time::realtimeSinceStartup() < _expireTime) {
    StartRoutine(OpenAppDelay());
    engine::Log::Info(kLines.showing);
    return;
  }
  // An expired ad stays held until a successful load replaces it; this request shows nothing
  // itself, and a later call can show the new ad.
  LoadAd();
  if (_appOpenAd && !_appOpenAd->CanShowAd()) HideOpenAppOverlay();
  engine::Log::Info(kLines.notReady);  // the normal answer before an ad has loaded
}

engine::Routine AppOpenAdController::OpenAppDelay() {
  // 1. The overlay, then 2 s of real time.
  if (AdsController* controller = AdsController::Instance();
      controller && controller->_OpenAppLoadingScreen)
    controller->_OpenAppLoadingScreen->SetActive(true);
  // Other code runs during the wait and DestroyAd may clear the ad, which is why the pointer is
  // tested again afterwards.
  co_await engine::WaitRealSeconds(2.0f);
  // 2. The ad, if one is still held.
  if (_appOpenAd) _appOpenAd->Show();
}

void AppOpenAdController::DestroyAd() {
  if (!_appOpenAd) return;
  engine::Log::Info(kLines.destroying);
  _appOpenAd->Destroy();
  _appOpenAd.reset();
}

void AppOpenAdController::LogResponseInfo() {
  if (_appOpenAd) engine::Log::Info(_appOpenAd->ResponseInfo());
}

void AppOpenAdController::OnAppStateRegister() {
  engine::Ref<AppOpenAdController> self(this);
  // Each registration stores its own token, and OnDestroy needs them all to unsubscribe.
  appStateTokens_.push_back(ads::AdNetwork::AddAppStateListener([self](ads::AppState state) {
    if (self) self->OnAppStateChanged(state);
  }));
  LoadAd();
}

void AppOpenAdController::OnAppStateChanged(ads::AppState state) {
  engine::Log::Info(std::string("App State changed to : ") + ads::ToString(state) +
                    " IS Another Ad open : " + (AdsController::isAnyAdShowing ? "True" : "False"));
  // Returning to the foreground while another ad is up must not stack an app-open ad on it.
  if (state != ads::AppState::Foreground || AdsController::isAnyAdShowing) return;
  AdsController* controller = AdsController::Instance();
  if (controller && controller->remoteConfigAdsData &&
      controller->remoteConfigAdsData->AdmobAdstatus(RemoteConfigAdsKey_Admob::OpenApp))
    ShowAd();
}

void AppOpenAdController::RegisterEventHandlers(const std::shared_ptr<ads::FullScreenAd>& ad) {
  LogPaidImpressionAndClicks(*ad, kLines);
  engine::Ref<AppOpenAdController> self(this);
  ad->OnAdFullScreenContentOpened = [] { engine::Log::Info(kLines.opened); };
  ad->OnAdFullScreenContentClosed = [self] {
    engine::Log::Info(kLines.closed);
    HideOpenAppOverlay();
    // The test looks at the ad held now, which a later load may have replaced; one that can still
    // be shown is kept and no request is made.
    if (self && self->_appOpenAd && !self->_appOpenAd->CanShowAd()) self->LoadAd();
  };
  ad->OnAdFullScreenContentFailed = [](const ads::AdError& error) {
    HideOpenAppOverlay();
    engine::Log::Error(kLines.failedToOpen + error.ToString());
  };
}

void AppOpenAdController::OnDestroy() {
  for (auto token : appStateTokens_) ads::AdNetwork::RemoveAppStateListener(token);
  appStateTokens_.clear();
}
