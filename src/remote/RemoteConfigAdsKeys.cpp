/*
 * Maps each key enumeration to its remote names through tables indexed by the enumeration's value.
 * `KeyName` reads a table, while `AllKeys` counts from 0 up to the table's size, which is what
 * lets `KeyFromName` find a value by comparing names. The enumerations therefore have to stay
 * contiguous from 0, with the tables in the same order.
 */
#include "remote/RemoteConfigAdsKeys.h"

#include <array>
#include <cstddef>

namespace {

template <class Key, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Key key) {
  // A negative value becomes a huge index here, so the one check below covers both ends, and a key
  // outside the table gets an empty name.
  const auto index = static_cast<std::size_t>(key);
  return index < N ? names[index] : std::string_view();
}

// The position is the key: `Interstitial_Campaign` is 4 and must stay fifth, or keys would answer
// with each other's names.
constexpr std::array<std::string_view, 6> kAdmob = {
    "OpenApp", "Banner", "BannerNative", "Interstitial", "Interstitial_Campaign", "Rewarded"};
constexpr std::array<std::string_view, 7> kCPBanner = {
    "CP_Banner",         "Brenvola_BannerCP", "Tessamir_BannerCP", "Orvelune_BannerCP",
    "Kaspadin_BannerCP", "Wyndrel_BannerCP",  "Lomaquay_BannerCP"};
constexpr std::array<std::string_view, 7> kCPNative = {
    "CP_Native",         "Brenvola_NativeCP", "Tessamir_NativeCP", "Orvelune_NativeCP",
    "Kaspadin_NativeCP", "Wyndrel_NativeCP",  "Lomaquay_NativeCP"};
constexpr std::array<std::string_view, 7> kCPInterstitial = {
    "CP_Interstitial",         "Brenvola_InterstitialCP", "Tessamir_InterstitialCP",
    "Orvelune_InterstitialCP", "Kaspadin_InterstitialCP", "Wyndrel_InterstitialCP",
    "Lomaquay_InterstitialCP"};
constexpr std::array<std::string_view, 2> kOther = {"VersionUpdate", "InternetWarning"};

// N comes from the name table, so an enumeration value added without a name is left out of
// `AllKeys`.
template <class Key, std::size_t N>
constexpr std::array<Key, N> Values() {
  std::array<Key, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = static_cast<Key>(i);
  return values;
}

}  // namespace

std::string_view KeyName(RemoteConfigAdsKey_Admob key) {
  return NameIn(kAdmob, key);
}
std::string_view KeyName(RemoteConfigAdsKey_CPBanner key) {
  return NameIn(kCPBanner, key);
}
std::string_view KeyName(RemoteConfigAdsKey_CPNative key) {
  return NameIn(kCPNative, key);
}
std::string_view KeyName(RemoteConfigAdsKey_CPInterstitial key) {
  return NameIn(kCPInterstitial, key);
}
std::string_view KeyName(RemoteConfigAdsKey_Other key) {
  return NameIn(kOther, key);
}

// The array is static because the returned span owns nothing and must stay valid after the call.
#define HP_ALL_KEYS(Key, names)                                 \
  template <>                                                   \
  std::span<const Key> AllKeys<Key>() {                         \
    static constexpr auto values = Values<Key, names.size()>(); \
    return values;                                              \
  }
HP_ALL_KEYS(RemoteConfigAdsKey_Admob, kAdmob)
HP_ALL_KEYS(RemoteConfigAdsKey_CPBanner, kCPBanner)
HP_ALL_KEYS(RemoteConfigAdsKey_CPNative, kCPNative)
HP_ALL_KEYS(RemoteConfigAdsKey_CPInterstitial, kCPInterstitial)
HP_ALL_KEYS(RemoteConfigAdsKey_Other, kOther)
#undef HP_ALL_KEYS
