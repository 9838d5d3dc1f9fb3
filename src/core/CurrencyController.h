#pragma once
// The coin balance, kept in the stored key "Coins". Shared instance of the first-kept,
// all-lasting kind: the first one fills `Instance`; every one survives scene changes.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Ref.h"

class CurrencyController : public engine::Component {
 public:
  static inline engine::Ref<CurrencyController> Instance;

  // Adds to the balance and refreshes the main menu's coin label when a main menu is loaded.
  void AddCoins(int count);
  // The same, stored in one transaction with `alongside` (progress earned with the coins), so
  // that a kill keeps either all of it or none.
  void AddCoins(int count, std::vector<engine::StoreWrite> alongside);
  // Subtracts without a cover check (callers compare first); the balance may go negative.
  void DeductCoins(int count);
  int TotalCoins();
  void CoinCollect() {}

 protected:
  void OnCreate() override;
};
