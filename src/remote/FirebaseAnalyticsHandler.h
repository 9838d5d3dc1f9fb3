#pragma once
// Start-up chain: on `FirebaseAnalyticsInit` switches analytics collection and event sending on
// (when the backend is enabled), then raises `AdsInit` in every case.
#include <memory>

#include "core/AdsInit.h"
#include "core/FirebaseAnalyticsInit.h"
#include "platform/engine/Component.h"

class FirebaseAnalyticsHandler : public engine::Component {
 public:
  // Set in the scene.
  std::shared_ptr<FirebaseAnalyticsInit> OnFirebaseAnalyticsInit;
  std::shared_ptr<AdsInit> OnAdsControllerInit;

  void FirebaseAnalyticsInitilizer();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
