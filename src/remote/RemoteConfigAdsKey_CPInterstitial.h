#pragma once
// Remote switches of the cross-promotion interstitial panel: 0 is the panel's master switch, 1 to 6
// one promoted game's creative each. The remote key of a value is its name.
#include <cstdint>

enum class RemoteConfigAdsKey_CPInterstitial : int32_t {
  CP_Interstitial = 0,
  Brenvola_InterstitialCP = 1,
  Tessamir_InterstitialCP = 2,
  Orvelune_InterstitialCP = 3,
  Kaspadin_InterstitialCP = 4,
  Wyndrel_InterstitialCP = 5,
  Lomaquay_InterstitialCP = 6,
};
