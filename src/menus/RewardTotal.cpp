/*
 * Adds to the stored reward total, clamping at the 32-bit limits, and saves at once.
 */
#include "menus/RewardTotal.h"

#include <limits>

#include "core/StoredKeys.h"
#include "platform/engine/Prefs.h"

namespace reward_total {

void Add(std::int32_t amount) {
  // Summed in 64 bits so the addition can't overflow: 2147483600 + 100 gives 2147483700, which is
  // stored as 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(StoredKeys::MY_REWARD_KEY.Get()) + amount;
  const std::int64_t high = std::numeric_limits<std::int32_t>::max();
  const std::int64_t low = std::numeric_limits<std::int32_t>::min();
  StoredKeys::MY_REWARD_KEY.Set(static_cast<std::int32_t>(sum > high  ? high
                                                          : sum < low ? low
                                                                      : sum));
  engine::Prefs::Save();
}

}  // namespace reward_total
