#include "remote/RemoteConfigAdsData.h"

bool RemoteConfigAdsData::AdmobAdstatus(RemoteConfigAdsKey_Admob remoteConfigAdsKey) const {
  for (const auto& record : admobAd)
    if (record.remoteConfigAdsKey == remoteConfigAdsKey) return record.isUsed;
  return false;
}
