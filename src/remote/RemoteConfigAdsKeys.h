#pragma once
// The remote key of every enumeration value (its name, spelled exactly), and the value of a
// key name, for the remote apply and for reading the shipped settings.
#include <optional>
#include <span>
#include <string_view>

#include "remote/RemoteConfigAdsKey_Admob.h"
#include "remote/RemoteConfigAdsKey_CPBanner.h"
#include "remote/RemoteConfigAdsKey_CPInterstitial.h"
#include "remote/RemoteConfigAdsKey_CPNative.h"
#include "remote/RemoteConfigAdsKey_Other.h"

std::string_view KeyName(RemoteConfigAdsKey_Admob key);
std::string_view KeyName(RemoteConfigAdsKey_CPBanner key);
std::string_view KeyName(RemoteConfigAdsKey_CPNative key);
std::string_view KeyName(RemoteConfigAdsKey_CPInterstitial key);
std::string_view KeyName(RemoteConfigAdsKey_Other key);

// Every value of the enumeration, in value order.
template <class Key>
std::span<const Key> AllKeys();

// The value whose name is `name` (exact spelling), if any.
template <class Key>
std::optional<Key> KeyFromName(std::string_view name) {
  for (Key key : AllKeys<Key>())
    if (KeyName(key) == name) return key;
  return std::nullopt;
}
