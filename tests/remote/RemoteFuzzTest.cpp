// Remote values are input from outside: seeded runs of strange values through the whole
// fetch, activation and apply, and through the readers on their own. Nothing may crash, every
// apply ends with the ready line or one error line of bounded length, and the failing seed is
// printed so that a run can be repeated.
#include <cmath>
#include <random>

#include "RemoteFixture.h"
#include "remote/VersionNumber.h"
#include "services/backend/RemoteSource.h"

namespace remote_testing {
namespace {

using services::BackendStandIn;

constexpr std::uint32_t kSeed = 20261224;

// Texts that remote templates really hold, texts near the rules' edges, and random bytes.
std::string StrangeText(std::mt19937& random) {
  static const char* const kSeeds[] = {
      "1",        "0",     "true",  "FALSE", "Yes",  "y",   "",    " ",     "2",     "-1",
      "1.4",      "1,4",   "1e308", "1e309", "-0",   "nan", "inf", "0x1p3", "1.3.2", "+",
      "\xff\xfe", "\xc3(", "on\0x", "t\n",   "null", "{}",  "[]",  "\"",    "%s%n",  "$(reboot)"};
  std::uniform_int_distribution<int> pick(0, 9);
  switch (pick(random)) {
    case 0:
    case 1:
    case 2:
    case 3:
      return kSeeds[random() % (sizeof kSeeds / sizeof kSeeds[0])];
    case 4: {  // a number in text, sometimes huge or tiny
      std::uniform_real_distribution<double> exponent(-320, 320);
      char text[64];
      std::snprintf(text, sizeof text, "%.17g", std::pow(10.0, exponent(random)));
      return text;
    }
    case 5:  // long
      return std::string(1 + random() % 100000, static_cast<char>('a' + random() % 26));
    default: {  // random bytes
      std::string text(random() % 40, '\0');
      for (char& c : text) c = static_cast<char>(random() % 256);
      return text;
    }
  }
}

Json StrangeValue(std::mt19937& random) {
  switch (random() % 6) {
    case 0:
      return static_cast<double>(random()) / (random() | 1);
    case 1:
      return random() % 2 == 0;
    case 2:
      return nullptr;
    case 3:
      return Json::array({StrangeText(random)});
    default:
      return StrangeText(random);  // sent as the service would: text
  }
}

// Any remote key (or a near miss of one) with a strange value.
Json StrangeTemplate(std::mt19937& random) {
  static const char* const kKeys[] = {"OpenApp",
                                      "Banner",
                                      "BannerNative",
                                      "Interstitial",
                                      "Interstitial_Campaign",
                                      "Rewarded",
                                      "CP_Banner",
                                      "Wyndrel_NativeCP",
                                      "Lomaquay_InterstitialCP",
                                      "VersionUpdate",
                                      "InternetWarning",
                                      "banner",
                                      ""};
  Json values = Json::object();
  const int count = static_cast<int>(random() % 14);
  for (int i = 0; i < count; ++i) {
    const std::string key = kKeys[random() % (sizeof kKeys / sizeof kKeys[0])];
    values[key] = StrangeValue(random);
  }
  return values;
}

class RemoteFuzzTest : public RemoteFixture {};

// The apply's own outcome of one set of values: the ready line, or one bounded error line.
void ExpectOneOutcome(std::uint64_t seq, int run, const Json& values) {
  int ready = 0, stops = 0;
  for (const auto& line : engine::Log::Capture().Since(seq).lines) {
    if (line.text.rfind("Remote data loaded and ready for use.", 0) == 0) ++ready;
    if (line.text.find("the remote apply stops at this key") != std::string::npos) {
      ++stops;
      ASSERT_LT(line.text.size(), 300u) << "seed " << kSeed << " run " << run;
      ASSERT_EQ(line.text.find('\n'), std::string::npos) << "seed " << kSeed << " run " << run;
    }
  }
  ASSERT_EQ(ready + stops, 1) << "seed " << kSeed << " run " << run << ": "
                              << values.dump(-1, ' ', true, Json::error_handler_t::replace);
}

TEST_F(RemoteFuzzTest, StrangeValuesNeverBreakTheApply) {
  CreateHandlers();
  std::mt19937 random(kSeed);
  for (int run = 0; run < 20000; ++run) {
    const Json values = StrangeTemplate(random);
    BackendStandIn::ActivateNow(values);
    const auto seq = Mark();
    remote->ApplyRemoteValues();
    ExpectOneOutcome(seq, run, values);
  }
}

TEST_F(RemoteFuzzTest, StrangeTemplatesThroughFetchAndUpdateNotices) {
  CreateHandlers();
  RunChain();
  ASSERT_TRUE(Until([this] { return Applied(); }));
  std::mt19937 random(kSeed + 1);
  for (int run = 0; run < 300; ++run) {
    const Json values = StrangeTemplate(random);
    const auto seq = Mark();
    BackendStandIn::ReplaceRemoteValues(values);  // its notice fetches and applies
    Settle();
    ExpectOneOutcome(seq, run, values);
  }
}

TEST(RemoteReadersFuzz, AnyBytesAreReadOrRefused) {
  std::mt19937 random(kSeed);
  for (int run = 0; run < 200000; ++run) {
    const std::string text = StrangeText(random);
    const backend::ConfigValue value{text};
    const auto on = value.BooleanValue();
    const auto number = value.DoubleValue();
    if (number) {
      ASSERT_TRUE(std::isfinite(*number)) << "seed " << kSeed << " run " << run;
    }
    if (on && !text.empty()) {
      ASSERT_LE(text.size(), 5u) << "seed " << kSeed << " run " << run;
    }
    VersionNumber(text);
    const auto parsed = services::detail::ParseValues(text);
    ASSERT_NE(parsed.values.has_value(), !parsed.error.empty());
  }
}

}  // namespace
}  // namespace remote_testing
