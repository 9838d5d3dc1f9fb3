#pragma once
// The two remote scalars: the newest published version (a number) and the switch of the
// no-internet warning. They have no switch records.
#include <cstdint>

enum class RemoteConfigAdsKey_Other : int32_t {
  VersionUpdate = 0,
  InternetWarning = 1,
};
