#include "ads/AdsController.h"

#include "platform/engine/Log.h"

namespace {
// Takes an overlay down so that a placement waiting on it goes on.
void HideIfActive(const engine::Ref<engine::SceneObject>& overlay) {
  if (overlay && overlay->activeInHierarchy()) overlay->SetActive(false);
}
}  // namespace

AdsController* AdsController::Instance() {
  if (_instance) return _instance.get();
  if (auto* found = engine::FindObjectOfType<AdsController>(true)) {
    _instance = found;
    return found;
  }
  return nullptr;
}

void AdsController::OnCreate() {
  if (_instance && _instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::KeepAcrossScenes(gameObject());
}

void AdsController::OnDestroy() {
  if (_instance == engine::Ref<AdsController>(this)) _instance.reset();
}

// No ad network is attached yet: every show is refused and hides its own overlay.
bool AdsController::AdAvailability() {
  return false;
}

void AdsController::ShowOpenApp() {
  engine::Log::Info("AdsController: no app-open ad available");
  HideIfActive(_OpenAppLoadingScreen);
}

void AdsController::ShowInterstitial() {
  engine::Log::Info("AdsController: no interstitial available");
  HideIfActive(_LoadingScreen);
}

void AdsController::ShowInterstitialCampaign() {
  engine::Log::Info("AdsController: no campaign interstitial available");
  HideIfActive(_LoadingScreen);
}

// Refused while no ads are available: nothing is raised.
void AdsController::ShowInterstitialWithLoading() {}
void AdsController::ShowInterstitialCampaignWithLoading() {}

// Dropped while no ads are available: the banners keep their positions.
void AdsController::ChangeBannerPosition(BannerPosition) {}
void AdsController::ChangeNativeBannerPosition(BannerPosition) {}

void AdsController::HideBannerNative() {}

bool AdsController::IsRewaredVideo() {
  return false;
}

void AdsController::ShowRewaredVideo() {
  engine::Log::Info("AdsController: no rewarded video available");
  HideIfActive(_RewardedLoading);
}

void AdsController::ShowWatchVideoAD() {
  ShowRewaredVideo();
}

void AdsController::AddRewardEvent(std::function<void()> rewardevent) {
  rewardEvent_ = std::move(rewardevent);
}
