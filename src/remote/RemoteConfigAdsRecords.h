#pragma once
// The plain value records of the remote ad settings: one switch per placement or creative key,
// and the cross-promotion creatives (pictures and the promoted game's store application id).
// A creative names its pictures; each is painted when a panel first shows it.
#include <string>

#include "platform/engine/ui/PictureHandle.h"
#include "remote/RemoteConfigAdsKey_Admob.h"
#include "remote/RemoteConfigAdsKey_CPBanner.h"
#include "remote/RemoteConfigAdsKey_CPInterstitial.h"
#include "remote/RemoteConfigAdsKey_CPNative.h"

using Sprite = engine::PictureHandle;

struct AdmobAd {
  RemoteConfigAdsKey_Admob remoteConfigAdsKey = RemoteConfigAdsKey_Admob::OpenApp;
  bool isUsed = false;  // the placement may show
};

struct BannerCPAd {
  RemoteConfigAdsKey_CPBanner remoteConfigAdsKey = RemoteConfigAdsKey_CPBanner::CP_Banner;
  bool isUsed = false;
};

struct NativeCPAd {
  RemoteConfigAdsKey_CPNative remoteConfigAdsKey = RemoteConfigAdsKey_CPNative::CP_Native;
  bool isUsed = false;
};

struct InterstitialCPAd {
  RemoteConfigAdsKey_CPInterstitial remoteConfigAdsKey =
      RemoteConfigAdsKey_CPInterstitial::CP_Interstitial;
  bool isUsed = false;
};

struct BannerCpData {
  RemoteConfigAdsKey_CPBanner remoteConfigAdsKey = RemoteConfigAdsKey_CPBanner::CP_Banner;
  bool isUsed = false;  // derived from the switches by AllCPAdStatus
  Sprite Adbg;          // the banner panel's title picture
  Sprite Icon1, Icon2, Icon3;
  std::string ADPackageName;  // the promoted game's store application id
};

struct NativeCpData {
  RemoteConfigAdsKey_CPNative remoteConfigAdsKey = RemoteConfigAdsKey_CPNative::CP_Native;
  bool isUsed = false;
  Sprite NativeAD;  // the whole creative
  std::string ADPackageName;
};

struct InterstitialCpData {
  RemoteConfigAdsKey_CPInterstitial remoteConfigAdsKey =
      RemoteConfigAdsKey_CPInterstitial::CP_Interstitial;
  bool isUsed = false;
  Sprite NativeAD;  // the full-screen creative
  std::string ADPackageName;
};
