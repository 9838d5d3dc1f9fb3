/*
 * Keeps one handler alive across scenes, starts the backend and decides whether events are sent.
 * If the dependency check succeeds, the start-up chain goes on; if it fails, the chain ends here,
 * with events still logged and recorded.
 */
#include "remote/FirebaseHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneObject.h"

namespace {
constexpr std::size_t kRecordedEvents = 1000;
}

void FirebaseHandler::OnCreate() {
  // A second handler leaves `instance` pointing at the first one and destroys only its own object.
  if (instance && instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::KeepAcrossScenes(gameObject());
}

void FirebaseHandler::OnEnable() {
  if (OnFirebaseAddedEvent)
    OnFirebaseAddedEvent->GameEvent.Add(this, &FirebaseHandler::InitilizedFirebase);
}

void FirebaseHandler::OnDisable() {
  if (OnFirebaseAddedEvent)
    OnFirebaseAddedEvent->GameEvent.Remove(this, &FirebaseHandler::InitilizedFirebase);
}

void FirebaseHandler::InitilizedFirebase() {
  engine::Log::Info("Firebase Trigger");
  engine::Ref<FirebaseHandler> self(this);
  backend::App::CheckAndFixDependenciesAsync([self](backend::DependencyStatus status) {
    // The answer comes on a backend thread; the chain goes on from the main thread, because
    // its end starts the ads controller, which works on scene objects.
    engine::MainThread::Post([self, status] {
      // The handler may be destroyed while the check runs; the answer is then dropped.
      if (self) self->DependenciesChecked(status);
    });
  });
}

void FirebaseHandler::DependenciesChecked(backend::DependencyStatus status) {
  if (status != backend::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all Firebase dependencies: " +
                       std::string(backend::ToString(status)));
    return;
  }
  backend::App::DefaultInstance();
  // Set before the event is raised, because handlers further down the chain test it.
  isFirebaseEnabled = true;
  if (OnFirebaseRemoteInit) OnFirebaseRemoteInit->InvokeEvent();
}

void FirebaseHandler::_SendEvents(const std::string& _event) {
  const bool send = isFirebaseEnabled && isFirebaseEvent;
  if (send) backend::Analytics::LogEvent(_event);
  engine::Log::Info(_event);
  // Recorded as sent only if the name is valid too, although LogEvent gets every name once both
  // flags are set.
  recorded_.push_back({_event, send && backend::Analytics::IsValidEventName(_event)});
  if (recorded_.size() > kRecordedEvents) recorded_.pop_front();
}
