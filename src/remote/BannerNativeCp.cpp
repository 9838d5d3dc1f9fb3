/*
 * Puts a randomly picked enabled creative into a picture and keeps its index in rand, so that a
 * tap opens the store page of the one on show.
 */
#include "remote/BannerNativeCp.h"

#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

void BannerNativeCp::OnEnable() {
  // 1. The enabled creatives; 2. none: the panel goes.
  Ads.clear();
  if (remoteConfigAdsData)
    for (const NativeCpData& creative : remoteConfigAdsData->bannerNativeCpData)
      if (creative.isUsed) Ads.push_back(creative);
  if (Ads.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  // 3. A random one; 4. and the next every 3 s.
  ShowRandom();
  if (randFlag) StartRoutine(ChangeAfterAWhile());
}

void BannerNativeCp::ShowRandom() {
  // The previous index is not excluded, so the same creative can come up again.
  rand = engine::Random::Range(0, static_cast<int>(Ads.size()));
  if (bg) bg->picture = Ads[rand].NativeAD.get();
}

engine::Routine BannerNativeCp::ChangeAfterAWhile() {
  co_await engine::WaitRealSeconds(3.0f);
  ShowRandom();
  // Each run makes one change and then starts its successor, which keeps the picture changing.
  StartRoutine(ChangeAfterAWhile());
}

void BannerNativeCp::RateLinks() {
  if (rand < 0 || rand >= static_cast<int>(Ads.size())) return;
  engine::Application::OpenURL(storePagePrefix + Ads[rand].ADPackageName);
}
