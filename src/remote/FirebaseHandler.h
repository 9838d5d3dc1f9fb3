#pragma once
// The analytics bootstrap and the one sender of analytics events. Unique and lasting: a second
// handler destroys its own object at creation. Listening to `FirebaseInit`, it asks the backend
// to check its dependencies; the answer comes on a backend thread and the chain goes on from
// the main thread: when available, `isFirebaseEnabled` is set and `FirebaseRemoteInit` raised.
#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "core/FirebaseInit.h"
#include "core/FirebaseRemoteInit.h"
#include "platform/backend/Backend.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class FirebaseRemoteHandler;

class FirebaseHandler : public engine::Component {
 public:
  // Flags move once from false to true.
  std::atomic<bool> isFirebaseEnabled{false};  // the dependency check answered available
  std::atomic<bool> isFirebaseEvent{false};    // analytics collection is on

  // The live instance; senders skip their call when it is empty (or dead).
  static inline engine::Ref<FirebaseHandler> instance;

  // Set in the scene.
  std::shared_ptr<FirebaseInit> OnFirebaseAddedEvent;
  std::shared_ptr<FirebaseRemoteInit> OnFirebaseRemoteInit;
  engine::Ref<FirebaseRemoteHandler> _firebaseRemoteHandler;

  // Sends the bare event name when both flags are set; always writes the name to the log.
  void _SendEvents(const std::string& _event);
  // Listener of `FirebaseInit`: starts the dependency check.
  void InitilizedFirebase();

  // The events handed to _SendEvents so far (latest 1000), and whether each was sent.
  struct RecordedEvent {
    std::string name;
    bool sent = false;
  };
  const std::deque<RecordedEvent>& recordedEvents() const { return recorded_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DependenciesChecked(backend::DependencyStatus status);

  std::deque<RecordedEvent> recorded_;
};
