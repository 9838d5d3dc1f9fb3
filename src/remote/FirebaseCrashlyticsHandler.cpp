/*
 * Carries the start-up chain from the crash-reporting event to the analytics event, listening only
 * while enabled.
 */
#include "remote/FirebaseCrashlyticsHandler.h"

#include "platform/backend/Backend.h"
#include "platform/engine/Log.h"
#include "remote/FirebaseHandler.h"

void FirebaseCrashlyticsHandler::OnEnable() {
  if (OnFirebaseCrashlyticsInit)
    OnFirebaseCrashlyticsInit->GameEvent.Add(
        this, &FirebaseCrashlyticsHandler::FirebaseCrashlyticsInitilizer);
}

void FirebaseCrashlyticsHandler::OnDisable() {
  if (OnFirebaseCrashlyticsInit)
    OnFirebaseCrashlyticsInit->GameEvent.Remove(
        this, &FirebaseCrashlyticsHandler::FirebaseCrashlyticsInitilizer);
}

void FirebaseCrashlyticsHandler::FirebaseCrashlyticsInitilizer() {
  engine::Log::Info("FirebaseCrashlytics Trigger");
  // FirebaseHandler sets this flag before it raises the event that leads here, so it is already
  // true when the chain arrives that way.
  if (FirebaseHandler::instance && FirebaseHandler::instance->isFirebaseEnabled)
    backend::Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
  if (OnFirebaseAnalyticsInit) OnFirebaseAnalyticsInit->InvokeEvent();
}
