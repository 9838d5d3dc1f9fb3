#pragma once
// A cross-promotion picture cycling through a fixed list set on the panel, one entry every 3 s
// of real time; a tap opens the entry on screen in the store. An empty list hides the panel.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Picture.h"

struct NativeData {
  std::string gamelink;  // the promoted game's store application id
  std::shared_ptr<const engine::Picture> ads_sprite;
};

class NativeCp : public engine::Component {
 public:
  std::vector<NativeData> native;
  engine::Ref<engine::Image> ads;
  std::string storePagePrefix = "market://details?id=";

  void GameOpenLink();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Rotate();
  int cpcount = 0;
};
