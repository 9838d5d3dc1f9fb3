#pragma once
// The remote ad settings asset: one on/off switch per ad placement. This holds the placement
// switches only; the cross-promotion switches and creatives join it with the remote settings.
#include <vector>

#include "remote/RemoteConfigAdsKey_Admob.h"

struct AdmobAd {
  RemoteConfigAdsKey_Admob remoteConfigAdsKey = RemoteConfigAdsKey_Admob::OpenApp;
  bool isUsed = false;
};

class RemoteConfigAdsData {
 public:
  std::vector<AdmobAd> admobAd;

  // Switch of the first record with that key; false when no record has it.
  bool AdmobAdstatus(RemoteConfigAdsKey_Admob remoteConfigAdsKey) const;
};
