#include "remote/FirebaseHandler.h"

#include "platform/engine/Log.h"

void FirebaseHandler::_SendEvents(const std::string& _event) {
  // No analytics backend is attached yet: the name goes to the log only.
  engine::Log::Info(_event);
}
