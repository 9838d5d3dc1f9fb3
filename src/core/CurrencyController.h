#pragma once
// The coin balance, kept in the stored key "Coins". Shared instance of the first-kept,
// all-lasting kind: the first one fills `Instance`; every one survives scene changes.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CurrencyController : public engine::Component {
 public:
  static inline engine::Ref<CurrencyController> Instance;

  // Adds to the balance and refreshes the main menu's coin label when a main menu is loaded.
  void AddCoins(int count);
  // Subtracts without a cover check (callers compare first); the balance may go negative.
  void DeductCoins(int count);
  int TotalCoins();
  void CoinCollect() {}

 protected:
  void OnCreate() override;
};
