#pragma once
// On a full-screen panel: while it is up no app-open ad appears on returning to the game, and
// the banners that were showing are taken down; they come back when the panel goes.
#include "platform/engine/Component.h"

class OpenAppChecker : public engine::Component {
 public:
  bool isBannerShow = false;
  bool isBannerNativeShow = false;
  bool isBannerCPShow = false;
  bool isBannerNativeCPShow = false;

  // The restore step, also callable directly.
  void Restore();

 protected:
  void OnEnable() override;
  void OnDisable() override { Restore(); }
};
