/*
 * Keeps no balance of its own: each operation reads the stored value, computes a saturated result
 * and writes it back. The additions then refresh the menu label if one is loaded.
 */
#include "core/CurrencyController.h"

#include <cstdint>
#include <limits>

#include "core/CoinBalanceView.h"
#include "core/StoredKeys.h"
#include "platform/engine/SceneObject.h"

namespace {
// The balance saturates at the ends of the 32-bit range instead of wrapping into the wrong sign.
std::int32_t SaturatedSum(std::int64_t balance, std::int64_t change) {
  // Summed in 64 bits so that it cannot overflow before the clamp: 2147483647 + 1 is 2147483648
  // here and comes back as 2147483647.
  std::int64_t sum = balance + change;
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
}  // namespace

void CurrencyController::OnCreate() {
  if (!Instance) Instance = this;
  engine::KeepAcrossScenes(gameObject());
}

void CurrencyController::AddCoins(int count) {
  StoredKeys::Coins.Set(SaturatedSum(StoredKeys::Coins.Get(), count));
  if (CoinBalanceView::mainMenu) CoinBalanceView::mainMenu->UpdateGameCoins();
}

void CurrencyController::AddCoins(int count, std::vector<engine::StoreWrite> alongside) {
  alongside.push_back(StoredKeys::Coins.Write(SaturatedSum(StoredKeys::Coins.Get(), count)));
  engine::Prefs::SetAll(alongside);
  if (CoinBalanceView::mainMenu) CoinBalanceView::mainMenu->UpdateGameCoins();
}

void CurrencyController::DeductCoins(int count) {
  // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  StoredKeys::Coins.Set(SaturatedSum(StoredKeys::Coins.Get(), -static_cast<std::int64_t>(count)));
}

int CurrencyController::TotalCoins() {
  return StoredKeys::Coins.Get();
}
