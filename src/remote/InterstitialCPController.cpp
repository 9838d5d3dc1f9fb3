#include "remote/InterstitialCPController.h"

#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

void InterstitialCPController::OnEnable() {
  // 1. The enabled creatives; 2. none: closed at once; 3. one at random, kept while open.
  Ads.clear();
  if (remoteConfigAdsData)
    for (const InterstitialCpData& creative : remoteConfigAdsData->InterstitialCpData)
      if (creative.isUsed) Ads.push_back(creative);
  if (Ads.empty()) {
    Close();
    return;
  }
  rand = engine::Random::Range(0, static_cast<int>(Ads.size()));
  if (Bg) Bg->picture = Ads[rand].NativeAD.get();
}

void InterstitialCPController::RateLinks() {
  if (rand < 0 || rand >= static_cast<int>(Ads.size())) return;
  engine::Application::OpenURL(storePagePrefix + Ads[rand].ADPackageName);
}

// The panel went up with the game paused; closing it must not leave the game at another speed
// than it had before (a fixed 1.5 would run every later level fast).
void InterstitialCPController::Close() {
  engine::Time::setTimeScale(timeScaleBefore);
  gameObject()->SetActive(false);
}
