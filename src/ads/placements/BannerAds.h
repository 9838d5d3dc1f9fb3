#pragma once
// Shows the banner whenever its object is enabled.
#include "platform/engine/Component.h"

class BannerAds : public engine::Component {
 protected:
  void OnEnable() override;
};
