// The ads controller's start-up: consent, the network's start, the first requests, the
// connection check with its warning panel, and the retry.
#include "ads/AdsController.h"
#include "ads/ConsentController.h"
#include "ads/banners/BannerViewController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/ConsentService.h"
#include "platform/android/Android.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "remote/FirebaseHandler.h"
#include "remote/FirebaseRemoteHandler.h"
#include "remote/RemoteConfigAdsData.h"

// 1. The line, then 2.
void AdsController::Initialize() {
  engine::Log::Info("AdsController Trigger");
  InitializedSDK();
}

// 2. Consent first where it is still needed.
void AdsController::InitializedSDK() {
  const bool canRequest = consentController && consentController->CanRequestAds();
  // A plain diagnostic, so at information level: error lines are for errors.
  engine::Log::Info(canRequest ? "True" : "False");
  if (canRequest) return StartSdk();
  // 5. Gather consent; 6. its completion.
  engine::Log::Info("Google Mobile Ads gathering consent.");
  if (!consentController) return;
  engine::Ref<AdsController> self(this);
  consentController->GatherConsent([self](std::optional<std::string> error) {
    if (self) self->OnConsentGathered(std::move(error));
  });
}

void AdsController::OnConsentGathered(std::optional<std::string> error) {
  if (error)
    engine::Log::Error("Failed to gather consent with error: " + *error);
  else
    engine::Log::Info(std::string("Google Mobile Ads consent updated: ") +
                      ads::ToString(ads::ConsentService::Status()));
  engine::Time::setTimeScale(1.0f);
  if (consentController && consentController->CanRequestAds()) StartSdk();
}

// 3. The network's start, once.
void AdsController::StartSdk() {
  if (_isInitialized.has_value()) return;
  _isInitialized = false;
  engine::Log::Info("Google Mobile Ads Initializing.");
  engine::Ref<AdsController> self(this);
  ads::AdNetwork::Initialize([self](const ads::InitializationStatus* status) {
    if (self) {
      self->OnSdkStarted(status);
    } else if (!status) {
      _isInitialized.reset();
    }
  });
}

// 4. The completion, on the main thread.
void AdsController::OnSdkStarted(const ads::InitializationStatus* status) {
  if (!status) {
    engine::Log::Error("Google Mobile Ads initialization failed.");
    _isInitialized.reset();
    return;
  }
  for (const ads::AdapterStatus& adapter : status->adapters)
    engine::Log::Info("Adapter " + adapter.className + " is " + ads::ToString(adapter.state));
  engine::Log::Info("Google Mobile Ads initialization complete.");
  _isInitialized = true;
  isAdmobInitialized = true;
  StartRoutine(InitializeFullScreenAds());
}

engine::Routine AdsController::InitializeFullScreenAds() {
  // 1. The connection check; 0.1 s.
  StartRoutine("TestConnection", TestConnection());
  co_await engine::WaitSeconds(0.1f);
  // 2. The app-open ad; 0.3 s.
  RequestOpenApp();
  co_await engine::WaitSeconds(adRequestDealy);
  // 3. The interstitial; 0.3 s.
  RequestInterstitial();
  co_await engine::WaitSeconds(0.3f);
  // 4. The banner, loaded hidden.
  RequestBanner();
  HideBanner();
}

engine::Routine AdsController::TestConnection() {
  for (;;) {
    // 1. The interval, in game time (the checks stop while the game is paused).
    co_await engine::WaitSeconds(pingInterval);
    // 2. The warning while offline.
    if (remoteConfigAdsData && remoteConfigAdsData->InternetWarningStatus() &&
        !InternetReachable()) {
      engine::Time::setTimeScale(0.0f);
      if (_InternetWarningPannel) _InternetWarningPannel->SetActive(true);
    }
    // 3. The remote fetch that never applied is retried once online.
    if (InternetReachable() && FirebaseHandler::instance &&
        FirebaseHandler::instance->_firebaseRemoteHandler &&
        !FirebaseHandler::instance->_firebaseRemoteHandler->_isRemoteConfigInitialized)
      FirebaseHandler::instance->_firebaseRemoteHandler->FetchRemoteConfigData();
  }
}

void AdsController::TryAgain() {
  if (!InternetReachable()) {
    _ShowAndroidToastMessage("No Internet Connection");
    return;
  }
  engine::Time::setTimeScale(1.0f);
  if (_InternetWarningPannel) _InternetWarningPannel->SetActive(false);
  if (!isAdmobInitialized) InitializedSDK();
}

// 1. The current activity (none: no toast); 2. the toast class; 3. made and shown on the
// activity's user-interface thread.
void AdsController::_ShowAndroidToastMessage(const std::string& message) {
  try {
    std::shared_ptr<android::Activity> activity = android::CurrentActivity();
    if (!activity) return;
    auto toast = std::make_shared<android::Class>("android.widget.Toast");
    activity->RunOnUiThread([activity, toast, message] {
      try {
        toast->CallStaticObject("makeText", {android::ObjectRef(activity), message, 0})
            ->Call("show");
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("AdsController: the toast failed: ") + e.what());
      }
    });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AdsController: the toast failed: ") + e.what());
  }
}
