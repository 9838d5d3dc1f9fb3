/*
 * Decides whether an ad may be requested, shown or hidden, and passes the call to the controller
 * for that format. One instance stays alive across scenes; its start step sets the unit ids and
 * the device exclusion that AdAvailability later reads. Requests need availability and the
 * format's local flag, while shows of network ads also consult a remote placement switch. Hides
 * skip the availability test, so an ad can still be taken down once the connection is gone. A
 * refused show may close its loading overlay or bring up a CP panel. The delayed shows raise an
 * overlay, wait, and then use the ordinary show.
 */
#include "ads/AdsController.h"

#include "ads/AdsDeviceRules.h"
#include "ads/banners/BannerViewController.h"
#include "ads/banners/NativeBannerViewController.h"
#include "ads/fullscreen/AppOpenAdController.h"
#include "ads/fullscreen/InterstitialAdController.h"
#include "ads/fullscreen/RewardedAdController.h"
#include "core/AdsInit.h"
#include "platform/ads/AdNetwork.h"
#include "platform/android/Android.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "remote/InterstitialCPController.h"
#include "remote/RemoteConfigAdsData.h"
#include "remote/VersionUpdater.h"

// Tries the remembered instance, then one already in the scene, then the registered prefab. The
// result can be null, so callers must check it.
AdsController* AdsController::Instance() {
  if (_instance) return _instance.get();
  if (auto* found = engine::FindObjectOfType<AdsController>(true)) {
    _instance = found;
    return found;
  }
  if (engine::Prefabs::IsRegistered("AdsController"))
    if (engine::SceneObject* made = engine::Instantiate("AdsController"))
      if (auto* controller = made->GetComponent<AdsController>()) {
        _instance = controller;
        return controller;
      }
  return nullptr;
}

void AdsController::ForgetStartState() {
  _isInitialized.reset();
}

// 1. One controller for the process; 2. the low-tier rule.
void AdsController::OnCreate() {
  // A second controller removes its whole object and leaves the first in charge. The comparison
  // with this lets through an instance that Instance() has already recorded.
  if (_instance && _instance.get() != this) {
    engine::Destroy(gameObject());
  } else {
    _instance = this;
    engine::KeepAcrossScenes(gameObject());
  }
  CheckLowTierDevice();
}

void AdsController::OnDestroy() {
  // Only the registered controller clears the slot; otherwise the destruction of a duplicate would
  // make everyone lose the surviving one.
  if (_instance == engine::Ref<AdsController>(this)) _instance.reset();
}

void AdsController::OnEnable() {
  // Paired with the removal in OnDisable, so a disabled controller does not react to the event and
  // enabling it again does not subscribe it twice.
  if (AdsInitAddedEvents) AdsInitAddedEvents->GameEvent.Add(this, &AdsController::Initialize);
}

void AdsController::OnDisable() {
  if (AdsInitAddedEvents) AdsInitAddedEvents->GameEvent.Remove(this, &AdsController::Initialize);
}

namespace {

// AdMob's public sample units, which serve test ads.
struct TestUnits {
  static constexpr const char* kAppOpen = "ca-app-pub-3940256099942544/9257395921";
  static constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
};

// The system's API level through the Android bridge; empty when the bridge fails.
std::string ReadApiLevel() {
  try {
    // The dollar sign is Java's binary name for the nested class VERSION.
    android::Class version("android.os.Build$VERSION");
    return std::to_string(version.GetStaticInt("SDK_INT"));
  } catch (const std::exception& e) {
    // A bridge failure is logged here and goes no further, so the rest of the start step still
    // runs.
    engine::Log::Error(std::string("AdsController: cannot read the API level: ") + e.what());
    return {};
  }
}

}  // namespace

// The start step: test units or the API level, the model, the exclusion rule, main-thread
// delivery.
void AdsController::OnStart() {
  // Each controller is optional. Where one keeps two ids, both are replaced, so neither still
  // points to a live unit. The API level is read only outside test mode.
  if (_testAd) {
    if (openAdController)
      openAdController->_adUnitId = openAdController->_adUnitIdStatic = TestUnits::kAppOpen;
    if (banner) banner->_adUnitId = TestUnits::kBanner;
    // The native banner shares the ordinary banner's test unit.
    if (nativeBanner) nativeBanner->_adUnitId = TestUnits::kBanner;
    if (interstitial)
      interstitial->_adUnitId = interstitial->_adUnitIdStatic = TestUnits::kInterstitial;
    if (rewardedAd) rewardedAd->_adUnitId = rewardedAd->_adUnitIdStatic = TestUnits::kRewarded;
  } else {
    _API_Level = ReadApiLevel();
  }
  _deviceModel = engine::Application::DeviceModel();
  // Comes after the API level and model are stored, since the rule takes both. AdAvailability
  // reads this result on every call.
  isDeviceExculde = IsDeviceExcluded(isexcludedevie, ExculdeDevicesList, _deviceModel, _API_Level,
                                     engine::Application::SystemMemoryMB());
  // Ad events can otherwise arrive on another thread, where touching scene objects is not allowed.
  ads::AdNetwork::SetRaiseAdEventsOnMainThread(true);
}

void AdsController::CheckLowTierDevice() {
  islowtierdevice = IsLowTierDevice(engine::Application::SystemMemoryMB(), checkmobilememorysize);
}

bool AdsController::InternetReachable() {
  return engine::Application::IsNetworkReachable();
}

// Worked out afresh on each call, so a lost or regained connection counts at once. The network is
// asked only after the two cheap flags pass.
bool AdsController::AdAvailability() const {
  return !isDeviceExculde && isAdmobInitialized && InternetReachable();
}

// Without remote data a placement counts as off, so no network ad is shown before the
// configuration exists.
bool AdsController::PlacementOn(RemoteConfigAdsKey_Admob key) const {
  return remoteConfigAdsData && remoteConfigAdsData->AdmobAdstatus(key);
}

void AdsController::HideIfActive(const engine::Ref<engine::SceneObject>& overlay) const {
  // An overlay under an inactive parent is left untouched, and its own active flag stays as it
  // was.
  if (overlay && overlay->activeInHierarchy()) overlay->SetActive(false);
}

void AdsController::IsUpdateVersionAvailable() {
  engine::Log::Info("Call Version Update");  // a plain diagnostic
  if (_UpdateVersionPannel) _UpdateVersionPannel->IsUpdateVersionAvailable();
}

bool AdsController::IsBannerShow() const {
  // Availability is not part of the answer: a banner already on screen can outlast the connection.
  return isBannerAdUsed && banner && banner->IsBannerShowing();
}

bool AdsController::IsNativeBannerShow() const {
  return isNativeAdUsed && nativeBanner && nativeBanner->IsBannerShowing();
}

bool AdsController::IsRewaredVideo() const {
  // Reports whether a video is loaded and usable now. The remote placement switch is not consulted
  // here but when the video is shown.
  return AdAvailability() && rewardedAd && isRewardedAdUsed && rewardedAd->IsAdLoaded();
}

// ---- requests ----

void AdsController::RequestOpenApp() {
  // Unlike the other requests this registers for app state changes instead of calling LoadAd.
  if (AdAvailability() && isOpenAppAdUsed && openAdController)
    openAdController->OnAppStateRegister();
}

void AdsController::RequestBanner() {
  // Loading ignores the remote placement switch; ShowBanner checks it, so a banner can be loaded
  // and still held back.
  if (AdAvailability() && isBannerAdUsed && banner) banner->LoadAd();
}

void AdsController::RequestBannerNative() {
  if (AdAvailability() && isNativeAdUsed && nativeBanner) nativeBanner->LoadAd();
}

void AdsController::RequestInterstitial() {
  if (AdAvailability() && isInterstitialAdUsed_MM && interstitial) interstitial->LoadAd();
}

void AdsController::RequestRewardBasedVideo() {
  if (AdAvailability() && isRewardedAdUsed && rewardedAd) rewardedAd->LoadAd();
}

// ---- shows and hides ----

void AdsController::ShowOpenApp() {
  if (AdAvailability() && isOpenAppAdUsed && PlacementOn(RemoteConfigAdsKey_Admob::OpenApp)) {
    if (openAdController) openAdController->ShowAd();
    return;
  }
  // A refused show must take the loading screen down, or the player would be left behind it.
  HideIfActive(_OpenAppLoadingScreen);
}

void AdsController::ShowBanner() {
  if (AdAvailability() && isBannerAdUsed && PlacementOn(RemoteConfigAdsKey_Admob::Banner) && banner)
    banner->ShowAd();
}

void AdsController::HideBanner() {
  if (isBannerAdUsed && banner) banner->HideAd();
}

void AdsController::ChangeBannerPosition(BannerPosition adPosition) {
  if (AdAvailability() && isBannerAdUsed && banner) banner->ChangeBannerPosition(adPosition);
}

void AdsController::ChangeNativeBannerPosition(BannerPosition adPosition) {
  if (AdAvailability() && isNativeAdUsed && nativeBanner)
    nativeBanner->ChangeBannerPosition(adPosition);
}

void AdsController::ShowBannerNative() {
  if (AdAvailability() && isNativeAdUsed && PlacementOn(RemoteConfigAdsKey_Admob::BannerNative)) {
    // Once the conditions pass there is no fallback, even if no native controller is assigned. The
    // CP panel is only for a refused show.
    if (nativeBanner) nativeBanner->ShowAd();
    return;
  }
  ShowCPNative();
}

// ShowBannerNative may have raised either the network ad or the CP panel, so both are taken down.
// The CP banner goes with them, and both showing flags are cleared.
void AdsController::HideBannerNative() {
  if (isNativeAdUsed && nativeBanner) nativeBanner->HideAd();
  if (_CPNativeAd) _CPNativeAd->SetActive(false);
  isBannerCPShowing = false;
  isBannerNativeCPShowing = false;
  if (_CPBannerAd) _CPBannerAd->SetActive(false);
}

void AdsController::ShowBannerCp() {
  if (!remoteConfigAdsData ||
      !remoteConfigAdsData->BannerCPAdstatus(RemoteConfigAdsKey_CPBanner::CP_Banner))
    return;
  // The flag is set even when no panel is assigned, so it records that the banner was called for,
  // not that it is visible.
  isBannerCPShowing = true;
  if (_CPBannerAd) _CPBannerAd->SetActive(true);
}

void AdsController::HideBannerCp() {
  isBannerCPShowing = false;
  if (_CPBannerAd) _CPBannerAd->SetActive(false);
}

void AdsController::ShowCPNative() {
  if (!remoteConfigAdsData ||
      !remoteConfigAdsData->NativeCPAdstatus(RemoteConfigAdsKey_CPNative::CP_Native))
    return;
  if (_CPNativeAd) _CPNativeAd->SetActive(true);
  isBannerNativeCPShowing = true;
}

void AdsController::HideCPNative() {
  if (_CPNativeAd) _CPNativeAd->SetActive(false);
  isBannerNativeCPShowing = false;
}

// Pauses only when there is a panel to close: the panel's close restores the time scale.
void AdsController::ShowCPInterstitial() {
  if (!remoteConfigAdsData || !remoteConfigAdsData->InterstitialCPAdstatus(
                                  RemoteConfigAdsKey_CPInterstitial::CP_Interstitial))
    return;
  if (!_CPInterstitalAd) return;
  // The scale is saved only while the panel is closed. A second call with it open would save the 0
  // set below, and closing the panel would then restore 0 instead of, say, 1.
  if (!_CPInterstitalAd->activeSelf())
    if (auto* panel = _CPInterstitalAd->GetComponent<InterstitialCPController>())
      panel->timeScaleBefore = engine::Time::timeScale();
  engine::Time::setTimeScale(0.0f);
  _CPInterstitalAd->SetActive(true);
}

void AdsController::HideCPInterstitial() {
  if (_CPInterstitalAd) _CPInterstitalAd->SetActive(false);
}

void AdsController::ShowInterstitial() {
  if (AdAvailability() && isInterstitialAdUsed_MM &&
      PlacementOn(RemoteConfigAdsKey_Admob::Interstitial)) {
    if (interstitial) interstitial->ShowAd();
    return;
  }
  HideIfActive(_LoadingScreen);
}

void AdsController::ShowInterstitialCampaign() {
  // The campaign has its own remote switch and does not look at isInterstitialAdUsed_MM, which the
  // plain interstitial requires.
  if (AdAvailability() && PlacementOn(RemoteConfigAdsKey_Admob::Interstitial_Campaign)) {
    if (interstitial) interstitial->ShowAd();
    return;
  }
  HideIfActive(_LoadingScreen);
}

void AdsController::ShowInterstitialWithLoading() {
  // Nothing needs closing on refusal, because the loading screen only goes up inside the routine.
  if (AdAvailability() && PlacementOn(RemoteConfigAdsKey_Admob::Interstitial))
    StartRoutine(ShowDelayAd());
}

void AdsController::ShowInterstitialCampaignWithLoading() {
  if (AdAvailability() && PlacementOn(RemoteConfigAdsKey_Admob::Interstitial_Campaign)) {
    StartRoutine(ShowDelayAd());
    return;
  }
  // The CP panel is offered only when the network ad is refused. ShowCPInterstitial tests the same
  // status again for its direct callers.
  if (remoteConfigAdsData && remoteConfigAdsData->InterstitialCPAdstatus(
                                 RemoteConfigAdsKey_CPInterstitial::CP_Interstitial))
    ShowCPInterstitial();
}

void AdsController::ShowRewaredVideo() {
  if (AdAvailability() && isRewardedAdUsed && PlacementOn(RemoteConfigAdsKey_Admob::Rewarded)) {
    if (rewardedAd) rewardedAd->ShowAd();
    return;
  }
  // Closes the overlay that WatchVideo raised when availability, the local flag or the remote
  // switch says no.
  HideIfActive(_RewardedLoading);
}

void AdsController::ShowWatchVideoAD() {
  StartRoutine(WatchVideo());
}

void AdsController::AddRewardEvent(std::function<void()> rewardevent) {
  // There is a single slot, so a new handler replaces the earlier one instead of joining it.
  // Without a rewarded controller the handler is dropped.
  if (rewardedAd) rewardedAd->OnUserEarnedRewardEvent = std::move(rewardevent);
}

engine::Routine AdsController::ShowDelayAd() {
  // 1. The loading screen for 2 s of real time; 2. the plain interstitial's guard decides.
  if (_LoadingScreen) _LoadingScreen->SetActive(true);
  // Real time is used because a scaled wait would never end while the time scale is 0.
  // ShowInterstitial then checks everything again, as the connection may have gone in those 2 s,
  // and closes the screen if it refuses.
  co_await engine::WaitRealSeconds(2.0f);
  ShowInterstitial();
}

engine::Routine AdsController::WatchVideo() {
  // 1. Only with the remote switch; 2. the rewarded overlay for 3 s of real time; 3. the video.
  if (!PlacementOn(RemoteConfigAdsKey_Admob::Rewarded)) co_return;
  if (_RewardedLoading) _RewardedLoading->SetActive(true);
  // Availability is first tested after this wait, in ShowRewaredVideo. With no connection the
  // overlay therefore stays up for 3 s and is then closed.
  co_await engine::WaitRealSeconds(3.0f);
  ShowRewaredVideo();
}
