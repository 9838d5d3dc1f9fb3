#pragma once
// The one sender of analytics events. Senders test `instance` and skip the call when it is
// empty. Until the backend start-up chain is in place no scene creates one, so no event leaves.
#include <atomic>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class FirebaseHandler : public engine::Component {
 public:
  // Set by the live handler; empty (or dead) means no analytics sender.
  static inline engine::Ref<FirebaseHandler> instance;

  // Flags move once from false to true, written from the backend's continuation thread.
  std::atomic<bool> isFirebaseEnabled{false};
  std::atomic<bool> isFirebaseEvent{false};

  // Sends the bare event name when analytics is on; always writes the name to the log.
  void _SendEvents(const std::string& _event);
};
