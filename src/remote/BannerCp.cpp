/*
 * Shows promoted creatives one after another: enabling copies the used ones into Ads and starts
 * the routine that advances cpcount, and a tap opens the store page for that same index.
 */
#include "remote/BannerCp.h"

#include "platform/engine/Application.h"

void BannerCp::OnEnable() {
  // 1. From the first creative; the enabled creatives in their order.
  cpcount = 0;
  Ads.clear();
  if (remoteConfigAdsData)
    for (const BannerCpData& creative : remoteConfigAdsData->bannerCpData)
      if (creative.isUsed) Ads.push_back(creative);
  // 2. Nothing to show: the panel goes.
  if (Ads.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  // 3. The rotation.
  StartRoutine("Rotate", Rotate());
}

engine::Routine BannerCp::Rotate() {
  for (;;) {
    const BannerCpData& creative = Ads[cpcount];
    if (_TitleIcon) _TitleIcon->picture = creative.Adbg.get();
    if (_Icon1) _Icon1->picture = creative.Icon1.get();
    if (_Icon2) _Icon2->picture = creative.Icon2.get();
    if (_Icon3) _Icon3->picture = creative.Icon3.get();
    co_await engine::WaitRealSeconds(3.0f);
    // With three creatives the index runs 0, 1, 2, 0. OnEnable starts the routine only with a
    // filled list, so index 0 exists.
    if (++cpcount >= static_cast<int>(Ads.size())) cpcount = 0;
  }
}

void BannerCp::OnDisable() {
  StopRoutine("Rotate");
}

void BannerCp::GameOpenLink() {
  // While Ads is empty, even index 0 fails this check.
  if (cpcount < 0 || cpcount >= static_cast<int>(Ads.size())) return;
  engine::Application::OpenURL(storePagePrefix + Ads[cpcount].ADPackageName);
}
