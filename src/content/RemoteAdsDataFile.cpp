/*
 * Turns the JSON ad settings into a RemoteConfigAdsData. LoadRemoteAdsData registers the
 * creatives' pictures, parses the text and passes its root to Read, which walks the arrays through
 * small helpers that check one field each. A value that fails its check is reported through the
 * DataReader of that very field, and LoadRemoteAdsData turns the error into text.
 * SharedRemoteAdsData wraps this load in one lasting object for the whole process.
 */
#include "content/RemoteAdsDataFile.h"

#include "content/CrossPromoPictures.h"
#include "content/GameData.h"
#include "content/data/DataReader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Pictures.h"
#include "remote/RemoteConfigAdsKeys.h"

namespace content {
namespace {

// Key comes from the type of the record's own key member, so the same code checks each list
// against its own set of names.
template <class Key>
Key ReadKey(const DataReader& record) {
  const DataReader field = record.At("key");
  const std::string name = field.String();
  if (auto key = KeyFromName<Key>(name)) return *key;
  // No return follows, so this relies on Fail not coming back.
  field.Fail("\"" + name + "\" is not a key of this list");
}

// Keeps the order of the array and gives an empty vector for an empty one. Repeated keys are kept
// as they come.
template <class Record>
std::vector<Record> ReadSwitches(const DataReader& root, const char* name) {
  std::vector<Record> records;
  for (const DataReader& element : root.At(name).Elements()) {
    Record record;
    record.remoteConfigAdsKey = ReadKey<decltype(record.remoteConfigAdsKey)>(element);
    record.isUsed = element.At("isUsed").Bool();
    records.push_back(record);
  }
  return records;
}

Sprite ReadPicture(const DataReader& record, const char* name) {
  const DataReader field = record.At(name);
  const std::string picture = field.String();
  // Tested before the Sprite is made, so that the error can name the field as well as the picture.
  if (!engine::Pictures::Has(picture)) field.Fail("no picture named \"" + picture + "\"");
  return Sprite(picture);
}

std::string ReadPackage(const DataReader& record) {
  const DataReader field = record.At("ADPackageName");
  const std::string id = field.String();
  // The id is tested inside a full store address, but returned without that prefix.
  if (!engine::Application::IsOpenableUrl("market://details?id=" + id))
    field.Fail("\"" + id + "\" is not a store application id");
  return id;
}

template <class Creative>
void ReadCommon(const DataReader& element, Creative& creative) {
  creative.remoteConfigAdsKey = ReadKey<decltype(creative.remoteConfigAdsKey)>(element);
  creative.isUsed = element.At("isUsed").Bool();
  creative.ADPackageName = ReadPackage(element);
}

RemoteConfigAdsData Read(const DataReader& root) {
  RemoteConfigAdsData data;
  data.admobAd = ReadSwitches<AdmobAd>(root, "admobAd");
  data.bannerCPAds = ReadSwitches<BannerCPAd>(root, "bannerCPAds");
  data.nativeCPAds = ReadSwitches<NativeCPAd>(root, "nativeCPAds");
  data.interstitialCPAds = ReadSwitches<InterstitialCPAd>(root, "interstitialCPAds");
  data.UpdateVersionStatus(root.At("versionUpdate").Number());
  data.InternetWarningStatus(root.At("internetWarning").Bool());
  for (const DataReader& element : root.At("bannerCpData").Elements()) {
    BannerCpData creative;
    ReadCommon(element, creative);
    creative.Adbg = ReadPicture(element, "Adbg");
    creative.Icon1 = ReadPicture(element, "Icon1");
    creative.Icon2 = ReadPicture(element, "Icon2");
    creative.Icon3 = ReadPicture(element, "Icon3");
    data.bannerCpData.push_back(std::move(creative));
  }
  for (const DataReader& element : root.At("bannerNativeCpData").Elements()) {
    NativeCpData creative;
    ReadCommon(element, creative);
    creative.NativeAD = ReadPicture(element, "NativeAD");
    data.bannerNativeCpData.push_back(std::move(creative));
  }
  for (const DataReader& element : root.At("InterstitialCpData").Elements()) {
    InterstitialCpData creative;
    ReadCommon(element, creative);
    creative.NativeAD = ReadPicture(element, "NativeAD");
    data.InterstitialCpData.push_back(std::move(creative));
  }
  return data;
}

}  // namespace

RemoteAdsDataLoad LoadRemoteAdsData(const std::filesystem::path& file) {
  // Must run before Read, because ReadPicture rejects names that are not registered yet.
  RegisterCrossPromoPictures();
  RemoteAdsDataLoad load;
  try {
    const nlohmann::json root = ReadJsonFile(file);
    // Assigned only once Read has returned, so a failure halfway leaves data null and no
    // half-filled settings get out.
    load.data = std::make_shared<RemoteConfigAdsData>(Read(DataReader(root, file.string())));
  } catch (const DataError& error) {
    load.error = error.what();
  }
  return load;
}

RemoteConfigAdsData& SharedRemoteAdsData() {
  // Runs once. A failed load is kept too: later calls return the same default object and do not
  // try the file again.
  static const std::shared_ptr<RemoteConfigAdsData> data = [] {
    RemoteAdsDataLoad load = LoadRemoteAdsData(ShippedDataDir() / kRemoteAdsFileName);
    if (load.data) return load.data;
    engine::Log::Error("Remote ad settings: " + load.error + "; every placement stays off");
    return std::make_shared<RemoteConfigAdsData>();
  }();
  return *data;
}

}  // namespace content
