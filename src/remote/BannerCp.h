#pragma once
// The cross-promotion banner strip: cycles through the enabled promoted games in order, one
// every 3 s of real time (also while the game is paused); a tap opens the game on screen in
// the store. The list is rebuilt each time the panel is shown.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "remote/RemoteConfigAdsData.h"

class BannerCp : public engine::Component {
 public:
  RemoteConfigAdsData* remoteConfigAdsData = nullptr;
  engine::Ref<engine::SceneObject> _Main;
  engine::Ref<engine::Image> _TitleIcon;
  engine::Ref<engine::Image> _Icon1, _Icon2, _Icon3;
  std::string storePagePrefix = "market://details?id=";  // the game's configuration

  void GameOpenLink();
  int cpcountForTests() const { return cpcount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Rotate();
  std::vector<BannerCpData> Ads;
  int cpcount = 0;
};
