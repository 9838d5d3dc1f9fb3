/*
 * Answers whether a key is switched on by scanning its record list, and copies those answers into
 * the creatives. A creative's `isUsed` is a snapshot: after the switches change, `AllCPAdStatus`
 * has to run again before it follows them.
 */
#include "remote/RemoteConfigAdsData.h"

namespace {

template <class Record, class Key>
bool FirstMatch(const std::vector<Record>& records, Key key) {
  // Order decides between duplicate keys: with {Banner, false} before {Banner, true} the answer is
  // false.
  for (const auto& record : records)
    if (record.remoteConfigAdsKey == key) return record.isUsed;
  return false;
}

}  // namespace

bool RemoteConfigAdsData::AdmobAdstatus(RemoteConfigAdsKey_Admob remoteConfigAdsKey) const {
  return FirstMatch(admobAd, remoteConfigAdsKey);
}

bool RemoteConfigAdsData::BannerCPAdstatus(RemoteConfigAdsKey_CPBanner remoteConfigAdsKey) const {
  return FirstMatch(bannerCPAds, remoteConfigAdsKey);
}

bool RemoteConfigAdsData::NativeCPAdstatus(RemoteConfigAdsKey_CPNative remoteConfigAdsKey) const {
  return FirstMatch(nativeCPAds, remoteConfigAdsKey);
}

bool RemoteConfigAdsData::InterstitialCPAdstatus(
    RemoteConfigAdsKey_CPInterstitial remoteConfigAdsKey) const {
  return FirstMatch(interstitialCPAds, remoteConfigAdsKey);
}

// A creative whose key has no record is switched off here, whatever it held before.
void RemoteConfigAdsData::AllCPAdStatus() {
  for (auto& creative : bannerCpData)
    creative.isUsed = BannerCPAdstatus(creative.remoteConfigAdsKey);
  for (auto& creative : bannerNativeCpData)
    creative.isUsed = NativeCPAdstatus(creative.remoteConfigAdsKey);
  for (auto& creative : InterstitialCpData)
    creative.isUsed = InterstitialCPAdstatus(creative.remoteConfigAdsKey);
}
