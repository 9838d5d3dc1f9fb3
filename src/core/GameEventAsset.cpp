/*
 * Passes a raise on to the handler list, or logs when empty.
 */
#include "core/GameEventAsset.h"

#include "platform/engine/Log.h"

void GameEventAsset::InvokeEvent() {
  if (GameEvent.empty()) {
    engine::Log::Info("GameEvent: doesn't have any listener.... ");
    return;
  }
  GameEvent.Call();
}
