#pragma once
// Which devices get no ads and which count as low-tier, from what the platform reports.
#include <string>
#include <vector>

// Less memory than the bound (in gigabytes); a signed 32-bit comparison in megabytes.
bool IsLowTierDevice(int systemMemoryMB, int boundGB);

// With the rule on: a listed model on API level "27", or any device under 600 MB.
bool IsDeviceExcluded(bool ruleOn, const std::vector<std::string>& excludedModels,
                      const std::string& deviceModel, const std::string& apiLevel,
                      int systemMemoryMB);
