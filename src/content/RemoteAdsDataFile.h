#pragma once
// The shipped remote ad settings (data/remote_ads.json) read into the settings asset. Every
// array must be there (it may be empty); each record names its key exactly as the remote key;
// creatives name registered pictures and a store application id that the address rules accept.
#include <filesystem>
#include <memory>
#include <string>

#include "remote/RemoteConfigAdsData.h"

namespace content {

inline constexpr const char* kRemoteAdsFileName = "remote_ads.json";

struct RemoteAdsDataLoad {
  std::shared_ptr<RemoteConfigAdsData> data;  // null on failure
  std::string error;                          // names the file and the field
};

// Makes the creatives' pictures, then reads the file. Never throws.
RemoteAdsDataLoad LoadRemoteAdsData(const std::filesystem::path& file);

// The one asset of the process, read from the shipped data folder on first use; when the file
// is bad, an error line and an asset with every placement and creative off.
RemoteConfigAdsData& SharedRemoteAdsData();

}  // namespace content
