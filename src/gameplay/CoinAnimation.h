#pragma once
// Sits on each flying coin image; its flight tween calls one of these at its end.
#include "platform/engine/Component.h"

class CoinAnimation : public engine::Component {
 public:
  // End of a gameplay coin's flight: back into the pool, and the counter counts it.
  void OnCompleteEvent();
  // End of a level-complete coin's flight: back into the panel's store.
  void OnLevelCompleteEvent();
};
