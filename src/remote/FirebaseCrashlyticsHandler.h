#pragma once
// Start-up chain: on `FirebaseCrashlyticsInit` switches reporting of uncaught exceptions as
// fatal on (when the backend is enabled), then raises `FirebaseAnalyticsInit` in every case.
#include <memory>

#include "core/FirebaseAnalyticsInit.h"
#include "core/FirebaseCrashlyticsInit.h"
#include "platform/engine/Component.h"

class FirebaseCrashlyticsHandler : public engine::Component {
 public:
  // Set in the scene.
  std::shared_ptr<FirebaseCrashlyticsInit> OnFirebaseCrashlyticsInit;
  std::shared_ptr<FirebaseAnalyticsInit> OnFirebaseAnalyticsInit;

  void FirebaseCrashlyticsInitilizer();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
