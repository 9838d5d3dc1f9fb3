#pragma once
// The event assets of the start-up chain: one shared instance per kind for the whole process.
// Whoever wires a raiser or a listener into a scene hands it the instance of its kind from
// here, so the start-up screen's FirebaseInit is the one the analytics bootstrap listens to,
// and so on down the chain (FirebaseInit -> FirebaseRemoteInit -> FirebaseCrashlyticsInit ->
// FirebaseAnalyticsInit -> AdsInit).
#include <memory>

#include "core/AdsInit.h"
#include "core/FirebaseAnalyticsInit.h"
#include "core/FirebaseCrashlyticsInit.h"
#include "core/FirebaseInit.h"
#include "core/FirebaseRemoteInit.h"
#include "core/OnGameResourcesAdded.h"

namespace content {

struct StartupEventAssets {
  std::shared_ptr<FirebaseInit> firebaseInit;
  std::shared_ptr<FirebaseRemoteInit> firebaseRemoteInit;
  std::shared_ptr<FirebaseCrashlyticsInit> firebaseCrashlyticsInit;
  std::shared_ptr<FirebaseAnalyticsInit> firebaseAnalyticsInit;
  std::shared_ptr<AdsInit> adsInit;
  std::shared_ptr<OnGameResourcesAdded> onGameResourcesAdded;  // raised and heard by nobody
};

// Made on first use; the same instances for the rest of the process.
const StartupEventAssets& StartupEvents();

}  // namespace content
