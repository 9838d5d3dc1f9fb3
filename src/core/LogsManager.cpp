/*
 * Copies the scene's flag into the engine's log switch on creation.
 */
#include "core/LogsManager.h"

#include "platform/engine/Log.h"

void LogsManager::OnCreate() {
  engine::Log::SetEnabled(enableLogs);
}
