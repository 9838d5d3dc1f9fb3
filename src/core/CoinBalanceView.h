#pragma once
// What the coin service refreshes after adding coins: the loaded main menu's coin label. The
// main menu derives from this and fills `mainMenu` when it takes its own per-scene slot; the
// handle tests false once the menu scene is gone, so the coin service then changes only the store.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CoinBalanceView : public engine::Component {
 public:
  static inline engine::Ref<CoinBalanceView> mainMenu;

  // Shows the stored balance.
  virtual void UpdateGameCoins() = 0;
};
