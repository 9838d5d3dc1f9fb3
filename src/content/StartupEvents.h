#pragma once
// The start-up chain's event assets: one shared instance of each kind for the whole process,
// handed to every component that raises or listens to it.
#include <memory>

#include "core/AdsInit.h"
#include "core/FirebaseAnalyticsInit.h"
#include "core/FirebaseCrashlyticsInit.h"
#include "core/FirebaseInit.h"
#include "core/FirebaseRemoteInit.h"

namespace content {

struct StartupEvents {
  std::shared_ptr<FirebaseInit> firebaseInit = std::make_shared<FirebaseInit>();
  std::shared_ptr<FirebaseRemoteInit> firebaseRemoteInit = std::make_shared<FirebaseRemoteInit>();
  std::shared_ptr<FirebaseCrashlyticsInit> firebaseCrashlyticsInit =
      std::make_shared<FirebaseCrashlyticsInit>();
  std::shared_ptr<FirebaseAnalyticsInit> firebaseAnalyticsInit =
      std::make_shared<FirebaseAnalyticsInit>();
  std::shared_ptr<AdsInit> adsInit = std::make_shared<AdsInit>();
};

const StartupEvents& SharedStartupEvents();

}  // namespace content
