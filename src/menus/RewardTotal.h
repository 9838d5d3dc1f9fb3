#pragma once
// The running total of rewards claimed through the rewards integrations ("MY_REWARD_KEY"):
// added to with saturation, as the coin balance is, and forced to disk at once.
#include <cstdint>

namespace reward_total {

void Add(std::int32_t amount);

}  // namespace reward_total
