#pragma once
// A shared event object that connects a raiser to its listeners without either holding the
// other. Scenes hand the same asset (a shared_ptr) to both sides; listeners add their handler
// when enabled and remove it when disabled.
#include <string>

#include "core/GameEventHandlers.h"

class GameEventAsset {
 public:
  virtual ~GameEventAsset() = default;

  GameEventHandlers GameEvent;  // empty when the asset is created
  std::string DescriptionText = "Please Enter This Event's Description";  // for scene authors

  // Calls every listener in order, synchronously, on the calling thread; with none, writes
  // one information line. A listener enabled later does not get a past raise.
  void InvokeEvent();
};
