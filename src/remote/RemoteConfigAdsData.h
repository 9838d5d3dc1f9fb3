#pragma once
// The remote ad settings asset: a switch for every ad placement, for every cross-promotion
// panel and for each promoted game in each panel; the newest published version; the switch of
// the no-internet warning; and the cross-promotion creatives. One instance, shipped with the
// game and loaded at start; only the remote apply writes it, on the main thread. Records keep
// their order: it is the order of lookups, of the remote apply and of the rotation.
#include <vector>

#include "remote/RemoteConfigAdsRecords.h"

class RemoteConfigAdsData {
 public:
  std::vector<AdmobAd> admobAd;                     // "Admob Ads KEYS"
  std::vector<BannerCPAd> bannerCPAds;              // "CP Banner Ads KEYS"
  std::vector<NativeCPAd> nativeCPAds;              // "CP Native Ads KEYS"
  std::vector<InterstitialCPAd> interstitialCPAds;  // "CP Interstitial Ads KEYS"

  // "All CP Data"
  std::vector<BannerCpData> bannerCpData;
  std::vector<NativeCpData> bannerNativeCpData;
  std::vector<::InterstitialCpData> InterstitialCpData;

  // The switch of the first record with that key; false when no record has it.
  bool AdmobAdstatus(RemoteConfigAdsKey_Admob remoteConfigAdsKey) const;
  bool BannerCPAdstatus(RemoteConfigAdsKey_CPBanner remoteConfigAdsKey) const;
  bool NativeCPAdstatus(RemoteConfigAdsKey_CPNative remoteConfigAdsKey) const;
  bool InterstitialCPAdstatus(RemoteConfigAdsKey_CPInterstitial remoteConfigAdsKey) const;

  void UpdateVersionStatus(double status) { isUpdateVersionUsed = status; }
  double UpdateVersionStatus() const { return isUpdateVersionUsed; }
  void InternetWarningStatus(bool status) { isInternetWarningUsed = status; }
  bool InternetWarningStatus() const { return isInternetWarningUsed; }

  // Each creative takes part in its panel when its key's switch is on.
  void AllCPAdStatus();

 private:
  double isUpdateVersionUsed = 0;  // the newest published version number
  bool isInternetWarningUsed = false;
};
