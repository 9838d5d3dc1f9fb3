#pragma once
// The cross-promotion full-screen panel: one enabled promoted game chosen at random; a tap
// opens its store page, the close control hides the panel and gives the game back the time
// scale it had before the panel paused it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "remote/RemoteConfigAdsData.h"

class InterstitialCPController : public engine::Component {
 public:
  RemoteConfigAdsData* remoteConfigAdsData = nullptr;
  engine::Ref<engine::Image> Bg;
  std::string storePagePrefix = "market://details?id=";
  // The time scale the game had when the panel paused it; Close restores it.
  float timeScaleBefore = 1.0f;

  void RateLinks();
  void Close();

 protected:
  void OnEnable() override;

 private:
  std::vector<InterstitialCpData> Ads;
  int rand = 0;
};
