#pragma once
// Remote switches of the cross-promotion native panel: 0 is the panel's master switch, 1 to 6
// one promoted game's creative each. The remote key of a value is its name.
#include <cstdint>

enum class RemoteConfigAdsKey_CPNative : int32_t {
  CP_Native = 0,
  Brenvola_NativeCP = 1,
  Tessamir_NativeCP = 2,
  Orvelune_NativeCP = 3,
  Kaspadin_NativeCP = 4,
  Wyndrel_NativeCP = 5,
  Lomaquay_NativeCP = 6,
};
