#pragma once
// Remote switches of the cross-promotion banner panel: 0 is the panel's master switch, 1 to 6
// one promoted game's creative each. The remote key of a value is its name.
#include <cstdint>

enum class RemoteConfigAdsKey_CPBanner : int32_t {
  CP_Banner = 0,
  Brenvola_BannerCP = 1,
  Tessamir_BannerCP = 2,
  Orvelune_BannerCP = 3,
  Kaspadin_BannerCP = 4,
  Wyndrel_BannerCP = 5,
  Lomaquay_BannerCP = 6,
};
