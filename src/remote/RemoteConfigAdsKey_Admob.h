#pragma once
// Remote switches of the ad-network placements; the remote key of a value is its name.
#include <cstdint>

enum class RemoteConfigAdsKey_Admob : int32_t {
  OpenApp = 0,
  Banner = 1,
  BannerNative = 2,
  Interstitial = 3,
  Interstitial_Campaign = 4,
  Rewarded = 5,
};
