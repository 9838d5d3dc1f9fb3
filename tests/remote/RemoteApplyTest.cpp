// Fetch, activation and the apply of remote values to the ad settings.
#include <cctype>

#include "RemoteFixture.h"

namespace remote_testing {
namespace {

using services::BackendStandIn;

constexpr const char* kReady = "Remote data loaded and ready for use. Last fetch time ";

class RemoteApplyTest : public RemoteFixture {
 protected:
  // Runs the chain, then waits for the first apply.
  void Launch() {
    CreateHandlers();
    RunChain();
    ASSERT_TRUE(Until([this] { return Applied(); }));
    Settle();
  }
  int ReadyLines(std::uint64_t since) const {
    int n = 0;
    for (const auto& line : Infos(since)) n += line.rfind(kReady, 0) == 0;
    return n;
  }
};

struct ApplyCase {
  const char* what;
  Json values;
  bool openApp, banner, interstitial, cpBanner, warning;
  double version;
  bool ready;
};

class RemoteTemplates : public RemoteApplyTest, public ::testing::WithParamInterface<ApplyCase> {};

// The shipped asset has every switch on, version 0.5 and the warning off.
const ApplyCase kTemplates[] = {
    {"no switch keys: everything off",
     {{"VersionUpdate", "1.4"}, {"InternetWarning", "1"}},
     false,
     false,
     false,
     false,
     true,
     1.4,
     true},
    {"TRUE and Yes switch on, in any case",
     {{"OpenApp", "0"},
      {"Banner", "TRUE"},
      {"Interstitial", "Yes"},
      {"CP_Banner", "oN"},
      {"VersionUpdate", "2"},
      {"InternetWarning", "f"}},
     false,
     true,
     true,
     true,
     false,
     2,
     true},
    {"2 stops the apply at Banner",
     {{"OpenApp", "off"},
      {"Banner", "2"},
      {"Interstitial", "no"},
      {"VersionUpdate", "9"},
      {"InternetWarning", "yes"}},
     false,
     true,
     true,
     true,
     false,
     0.5,
     false},
    {"no VersionUpdate: switches applied, the warning not",
     {{"OpenApp", "1"}, {"Banner", "0"}, {"Interstitial", "1"}, {"InternetWarning", "1"}},
     true,
     false,
     true,
     false,
     false,
     0.5,
     false},
    {"a numeric VersionUpdate given as a JSON number",
     {{"OpenApp", true}, {"VersionUpdate", 1.25}, {"InternetWarning", false}},
     true,
     false,
     false,
     false,
     false,
     1.25,
     true},
};

TEST_P(RemoteTemplates, ApplyInOrderAndStopAtABadValue) {
  const ApplyCase& c = GetParam();
  WriteTemplate(c.values);
  const auto seq = Mark();
  Launch();
  EXPECT_TRUE(Applied());
  EXPECT_EQ(data.AdmobAdstatus(RemoteConfigAdsKey_Admob::OpenApp), c.openApp);
  EXPECT_EQ(data.AdmobAdstatus(RemoteConfigAdsKey_Admob::Banner), c.banner);
  EXPECT_EQ(data.AdmobAdstatus(RemoteConfigAdsKey_Admob::Interstitial), c.interstitial);
  EXPECT_EQ(data.BannerCPAdstatus(RemoteConfigAdsKey_CPBanner::CP_Banner), c.cpBanner);
  EXPECT_EQ(data.InternetWarningStatus(), c.warning);
  EXPECT_DOUBLE_EQ(data.UpdateVersionStatus(), c.version);
  EXPECT_EQ(ReadyLines(seq), c.ready ? 1 : 0);
  EXPECT_EQ(Errors(seq).size(), c.ready ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteTemplates, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<ApplyCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(RemoteApplyTest, ABadValueIsLoggedWithItsKeyEscapedAndCut) {
  const std::string value = "nope\n\"; rm -rf /" + std::string(500, 'x');
  WriteTemplate({{"OpenApp", value}});
  const auto seq = Mark();
  Launch();
  const auto errors = Errors(seq);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);
  EXPECT_NE(errors[0].find("\"OpenApp\""), std::string::npos);
  EXPECT_NE(errors[0].find("\\n\\\""), std::string::npos);
  const std::string length = std::to_string(value.size()) + " characters)";
  EXPECT_NE(errors[0].find(length), std::string::npos);
  EXPECT_LT(errors[0].size(), 200u);
}

TEST_F(RemoteApplyTest, ACreativeFollowsItsSwitchAfterTheApply) {
  WriteTemplate({{"Tessamir_BannerCP", "0"}, {"VersionUpdate", "1"}});
  data.bannerCpData.push_back(data.bannerCpData[0]);
  data.bannerCpData[1].remoteConfigAdsKey = RemoteConfigAdsKey_CPBanner::Wyndrel_BannerCP;
  data.bannerCPAds.erase(data.bannerCPAds.begin() + 5);  // Wyndrel has no switch record now
  Launch();
  EXPECT_FALSE(data.bannerCpData[0].isUsed);
  EXPECT_FALSE(data.bannerCpData[1].isUsed);
}

TEST_F(RemoteApplyTest, AnUpdateNoticeReappliesEveryKey) {
  WriteTemplate({{"OpenApp", "1"}, {"Banner", "1"}, {"VersionUpdate", "1"}});
  Launch();
  data.admobAd[0].isUsed = false;  // OpenApp, changed behind the apply's back
  const auto seq = Mark();
  WriteTemplate({{"OpenApp", "1"}, {"Banner", "0"}, {"VersionUpdate", "1"}});
  ASSERT_TRUE(Until([&] { return ReadyLines(seq) == 1; }));
  EXPECT_EQ(Count(seq, "Updated keys: Banner"), 1);
  EXPECT_FALSE(data.AdmobAdstatus(RemoteConfigAdsKey_Admob::Banner));
  EXPECT_TRUE(data.AdmobAdstatus(RemoteConfigAdsKey_Admob::OpenApp));
}

TEST_F(RemoteApplyTest, ReplacedValuesRaiseANoticeListingTheChangedKeys) {
  WriteTemplate({{"Banner", "1"}, {"VersionUpdate", "1"}});
  Launch();
  const auto seq = Mark();
  const auto changed = BackendStandIn::ReplaceRemoteValues(
      {{"Banner", "1"}, {"Rewarded", "0"}, {"VersionUpdate", "3"}});
  EXPECT_EQ(changed, (std::vector<std::string>{"Rewarded", "VersionUpdate"}));
  ASSERT_TRUE(Until([&] { return ReadyLines(seq) == 1; }));
  EXPECT_EQ(Count(seq, "Updated keys: Rewarded, VersionUpdate"), 1);
  EXPECT_DOUBLE_EQ(data.UpdateVersionStatus(), 3);
}

TEST_F(RemoteApplyTest, OfflineAtLaunchFailsAndARetryAppliesOnceTheNetworkIsBack) {
  WriteTemplate({{"Banner", "0"}, {"VersionUpdate", "1"}});
  engine::Application::SetNetworkReachable(false);
  CreateHandlers();
  const auto seq = Mark();
  RunChain();
  Settle();
  EXPECT_EQ(Errors(seq),
            std::vector<std::string>{"FetchComplete was unsuccessful\nLastFetchStatus: Failure"});
  EXPECT_FALSE(Applied());
  EXPECT_TRUE(data.AdmobAdstatus(RemoteConfigAdsKey_Admob::Banner));  // shipped value stands

  engine::Application::SetNetworkReachable(true);
  remote->FetchRemoteConfigData();
  ASSERT_TRUE(Until([this] { return Applied(); }));
  Settle();
  EXPECT_FALSE(data.AdmobAdstatus(RemoteConfigAdsKey_Admob::Banner));
  EXPECT_EQ(ReadyLines(seq), 1);
}

TEST_F(RemoteApplyTest, APendingFetchNamesItsStatusAndWritesNothing) {
  auto settings = BackendStandIn::Settings();
  settings.fetch = services::FetchAnswer::Pending;
  BackendStandIn::Configure(settings);
  CreateHandlers();
  const auto seq = Mark();
  RunChain();
  Settle();
  EXPECT_EQ(Errors(seq),
            std::vector<std::string>{"FetchComplete was unsuccessful\nLastFetchStatus: Pending"});
  EXPECT_FALSE(Applied());
}

TEST_F(RemoteApplyTest, AListeningErrorIsLoggedAndNothingElseHappens) {
  WriteTemplate({{"VersionUpdate", "1"}});
  Launch();
  const auto seq = Mark();
  BackendStandIn::RaiseUpdateError(backend::RemoteConfigError::ConfigUpdateStreamError);
  Settle();
  EXPECT_EQ(Infos(seq),
            std::vector<std::string>{"Error occurred while listening: ConfigUpdateStreamError"});
  EXPECT_TRUE(Errors(seq).empty());
}

}  // namespace
}  // namespace remote_testing
