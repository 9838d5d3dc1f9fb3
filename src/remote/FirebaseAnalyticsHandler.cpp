/*
 * Carries the start-up chain from the analytics event to the ads event, listening only while
 * enabled.
 */
#include "remote/FirebaseAnalyticsHandler.h"

#include "platform/backend/Backend.h"
#include "platform/engine/Log.h"
#include "remote/FirebaseHandler.h"

void FirebaseAnalyticsHandler::OnEnable() {
  if (OnFirebaseAnalyticsInit)
    OnFirebaseAnalyticsInit->GameEvent.Add(this,
                                           &FirebaseAnalyticsHandler::FirebaseAnalyticsInitilizer);
}

void FirebaseAnalyticsHandler::OnDisable() {
  if (OnFirebaseAnalyticsInit)
    OnFirebaseAnalyticsInit->GameEvent.Remove(
        this, &FirebaseAnalyticsHandler::FirebaseAnalyticsInitilizer);
}

void FirebaseAnalyticsHandler::FirebaseAnalyticsInitilizer() {
  engine::Log::Info("FirebaseAnalytics Trigger");
  if (FirebaseHandler::instance && FirebaseHandler::instance->isFirebaseEnabled) {
    backend::Analytics::SetAnalyticsCollectionEnabled(true);
    // FirebaseHandler::_SendEvents needs this flag as well as isFirebaseEnabled; until it is set,
    // events are logged and recorded but not sent. It goes up after collection is switched on.
    FirebaseHandler::instance->isFirebaseEvent = true;
  }
  if (OnAdsControllerInit) OnAdsControllerInit->InvokeEvent();
}
