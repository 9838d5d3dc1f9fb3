#include "ads/AdsDeviceRules.h"

#include <cstdint>

bool IsLowTierDevice(int systemMemoryMB, int boundGB) {
  // The bound is multiplied in 32 bits as the platform does; a huge bound wraps.
  const auto bound = static_cast<std::int32_t>(static_cast<std::uint32_t>(boundGB) * 1024u);
  return systemMemoryMB < bound;
}

bool IsDeviceExcluded(bool ruleOn, const std::vector<std::string>& excludedModels,
                      const std::string& deviceModel, const std::string& apiLevel,
                      int systemMemoryMB) {
  if (!ruleOn) return false;
  for (const std::string& model : excludedModels)
    if (deviceModel == model && apiLevel == "27") return true;
  return systemMemoryMB < 600;
}
