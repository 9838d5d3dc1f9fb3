#pragma once
// The cross-promotion native picture: one enabled promoted game chosen at random, changed to
// another random pick every 3 s of real time while `randFlag` is set; a tap opens the game on
// screen in the store.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Image.h"
#include "remote/RemoteConfigAdsData.h"

class BannerNativeCp : public engine::Component {
 public:
  RemoteConfigAdsData* remoteConfigAdsData = nullptr;
  engine::Ref<engine::Image> bg;
  bool randFlag = true;
  std::string storePagePrefix = "market://details?id=";

  void RateLinks();

 protected:
  void OnEnable() override;

 private:
  engine::Routine ChangeAfterAWhile();
  void ShowRandom();
  std::vector<NativeCpData> Ads;
  int rand = 0;
};
