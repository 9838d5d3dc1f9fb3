// The remote ad settings asset: its queries, the creatives' derived switches, the key names
// and the shipped settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/RemoteAdsDataFile.h"
#include "engine_services/TestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/ui/Pictures.h"
#include "remote/RemoteConfigAdsData.h"
#include "remote/RemoteConfigAdsKeys.h"

namespace {

using Json = nlohmann::json;
using Admob = RemoteConfigAdsKey_Admob;
using CPBanner = RemoteConfigAdsKey_CPBanner;

TEST(RemoteConfigAdsData, TheFirstRecordOfAKeyAnswersAndAMissingKeyIsOff) {
  RemoteConfigAdsData data;
  EXPECT_FALSE(data.AdmobAdstatus(Admob::Banner)) << "empty array";
  data.admobAd = {{Admob::Banner, true}, {Admob::Rewarded, false}, {Admob::Banner, false}};
  EXPECT_TRUE(data.AdmobAdstatus(Admob::Banner));
  EXPECT_FALSE(data.AdmobAdstatus(Admob::Rewarded));
  EXPECT_FALSE(data.AdmobAdstatus(Admob::OpenApp));
  data.interstitialCPAds = {{RemoteConfigAdsKey_CPInterstitial::Wyndrel_InterstitialCP, true}};
  EXPECT_TRUE(
      data.InterstitialCPAdstatus(RemoteConfigAdsKey_CPInterstitial::Wyndrel_InterstitialCP));
  EXPECT_FALSE(data.NativeCPAdstatus(RemoteConfigAdsKey_CPNative::Wyndrel_NativeCP));
}

TEST(RemoteConfigAdsData, CreativesTakeTheirSwitchOnlyWhenAllCPAdStatusRuns) {
  RemoteConfigAdsData data;
  data.bannerCPAds = {{CPBanner::Brenvola_BannerCP, false}};
  BannerCpData switchedOff, unlisted;
  switchedOff.remoteConfigAdsKey = CPBanner::Brenvola_BannerCP;
  switchedOff.isUsed = true;
  unlisted.remoteConfigAdsKey = CPBanner::Kaspadin_BannerCP;
  unlisted.isUsed = true;
  data.bannerCpData = {switchedOff, unlisted};
  NativeCpData native;
  native.remoteConfigAdsKey = RemoteConfigAdsKey_CPNative::Orvelune_NativeCP;
  data.nativeCPAds = {{RemoteConfigAdsKey_CPNative::Orvelune_NativeCP, true}};
  data.bannerNativeCpData = {native};
  EXPECT_TRUE(data.bannerCpData[0].isUsed) << "shipped value until the first apply";
  data.AllCPAdStatus();
  EXPECT_FALSE(data.bannerCpData[0].isUsed);
  EXPECT_FALSE(data.bannerCpData[1].isUsed);
  EXPECT_TRUE(data.bannerNativeCpData[0].isUsed);
}

template <class Key>
void ExpectNamesRoundTrip(std::size_t count) {
  ASSERT_EQ(AllKeys<Key>().size(), count);
  for (Key key : AllKeys<Key>()) {
    ASSERT_FALSE(KeyName(key).empty());
    EXPECT_EQ(KeyFromName<Key>(KeyName(key)), key) << KeyName(key);
  }
}

TEST(RemoteConfigAdsKeys, EveryValueHasItsNameAsTheRemoteKey) {
  ExpectNamesRoundTrip<RemoteConfigAdsKey_Admob>(6);
  ExpectNamesRoundTrip<RemoteConfigAdsKey_CPBanner>(7);
  ExpectNamesRoundTrip<RemoteConfigAdsKey_CPNative>(7);
  ExpectNamesRoundTrip<RemoteConfigAdsKey_CPInterstitial>(7);
  ExpectNamesRoundTrip<RemoteConfigAdsKey_Other>(2);
  EXPECT_EQ(KeyName(Admob::Interstitial_Campaign), "Interstitial_Campaign");
  EXPECT_EQ(KeyName(RemoteConfigAdsKey_CPInterstitial::Lomaquay_InterstitialCP),
            "Lomaquay_InterstitialCP");
  EXPECT_EQ(KeyFromName<Admob>("banner"), std::nullopt) << "names are case-sensitive";
}

const std::filesystem::path kShipped = std::filesystem::path(HAULPARK_SOURCE_DIR) / "data";

TEST(ShippedRemoteAds, LoadWithEveryCreativesPictureAndAnOpenableStorePage) {
  const auto load = content::LoadRemoteAdsData(kShipped / content::kRemoteAdsFileName);
  ASSERT_TRUE(load.data) << load.error;
  const RemoteConfigAdsData& data = *load.data;
  EXPECT_EQ(data.admobAd.size(), 6u);
  EXPECT_EQ(data.bannerCpData.size(), 6u);
  for (const auto& creative : data.bannerCpData) {
    ASSERT_TRUE(creative.Adbg && creative.Icon1 && creative.Icon2 && creative.Icon3);
    EXPECT_TRUE(creative.Adbg->valid());
    EXPECT_TRUE(
        engine::Application::IsOpenableUrl("market://details?id=" + creative.ADPackageName));
  }
  for (const auto& creative : data.InterstitialCpData) EXPECT_TRUE(creative.NativeAD);
  const auto config = content::LoadGameConfig(kShipped);
  EXPECT_TRUE(config.error.empty()) << config.error;
  EXPECT_TRUE(std::filesystem::exists(config.config.remoteSource)) << config.config.remoteSource;
}

// Reading the settings only checks that each named picture exists; a creative is painted when a
// panel first shows it.
TEST(ShippedRemoteAds, ReadingPaintsNoCreative) {
  engine::Pictures::Clear();
  int painted = 0;
  engine::Pictures::RegisterMaker("cp/Brenvola/banner", [&] {
    ++painted;
    return engine::Picture(32, 5, engine::colors::kWhite);
  });
  const auto load = content::LoadRemoteAdsData(kShipped / content::kRemoteAdsFileName);
  ASSERT_TRUE(load.data) << load.error;
  const BannerCpData& creative = load.data->bannerCpData.at(0);
  EXPECT_EQ(creative.Adbg.name(), "cp/Brenvola/banner");
  EXPECT_EQ(painted, 0);
  ASSERT_TRUE(creative.Adbg.get());
  EXPECT_EQ(creative.Adbg->width, 32);
  EXPECT_EQ(painted, 1);
  engine::Pictures::Clear();
}

TEST(ShippedRemoteAds, ABrokenFileIsRefusedNamingTheField) {
  std::ifstream in(kShipped / content::kRemoteAdsFileName);
  const Json shipped = Json::parse(in);
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* field;
  };
  const Case cases[] = {
      {"unknown key", [](Json& j) { j["admobAd"][1]["key"] = "Banners"; }, "admobAd[1].key"},
      {"key of another list", [](Json& j) { j["nativeCPAds"][0]["key"] = "CP_Banner"; },
       "nativeCPAds[0].key"},
      {"missing array", [](Json& j) { j.erase("interstitialCPAds"); }, "interstitialCPAds"},
      {"missing picture", [](Json& j) { j["bannerCpData"][2]["Icon2"] = "cp/none"; },
       "bannerCpData[2].Icon2"},
      {"store id with a blank",
       [](Json& j) { j["InterstitialCpData"][0]["ADPackageName"] = "a b"; },
       "InterstitialCpData[0].ADPackageName"},
      {"version as text", [](Json& j) { j["versionUpdate"] = "1.3"; }, "versionUpdate"},
  };
  engine::testing::ScratchFolder folder;
  for (const auto& c : cases) {
    Json spoiled = shipped;
    c.spoil(spoiled);
    const auto file = folder.Path() / "remote_ads.json";
    std::ofstream(file, std::ios::trunc) << spoiled.dump();
    const auto load = content::LoadRemoteAdsData(file);
    EXPECT_FALSE(load.data) << c.what;
    EXPECT_NE(load.error.find(c.field), std::string::npos) << c.what << ": " << load.error;
  }
}

}  // namespace
