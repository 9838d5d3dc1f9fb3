// The two banner views and the consent wrapper as the ads controller drives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/ConsentController.h"
#include "ads/banners/BannerViewController.h"
#include "ads/banners/NativeBannerViewController.h"
#include "platform/engine/Render.h"
#include "services/ads/SimulatedConsent.h"

namespace {

using ::testing::ElementsAre;

// Exercises the banner views and the consent wrapper through one pattern: add the component to the
// root object, set a network profile where one is needed, act, and run frames so the pumped
// network can answer. Results are read from component state and from the log, where a mark taken
// just before an action keeps earlier lines out of the comparison. Screen density is static, so
// the banner fixture saves it, sets 480, and puts it back before the base teardown. The consent
// tests also watch the game's time scale, which a required form sets to 0.
class BannerTest : public ads_testing::AdsFixture {
 protected:
  void SetUp() override {
    dpiBefore = engine::Gui::dpi();
    engine::Gui::SetDpi(480.0f);
  }
  void TearDown() override {
    engine::Gui::SetDpi(dpiBefore);
    AdsFixture::TearDown();
  }
  float dpiBefore = 0.0f;
};

// The first show finds no view, so it creates one and starts a load without showing anything. One
// frame is enough for the load to be answered, yet the banner stays hidden: a finished load does
// not complete the earlier show.
TEST_F(BannerTest, AShowBeforeAnyLoadOnlyCreatesAndLoadsTheView) {
  auto* banner = root->AddComponent<BannerViewController>();
  const auto mark = Mark();
  banner->ShowAd();
  Run();
  EXPECT_FALSE(banner->IsBannerShowing());
  EXPECT_FALSE(banner->isBannerBGShow);
  const auto lines = LinesSince(mark);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              ElementsAre("Creating banner view.", "Banner view created.", "Loading banner ad."));
  EXPECT_THAT(lines[3], ::testing::StartsWith("Banner view loaded an ad with response : {"));
}

TEST_F(BannerTest, BackgroundFollowsThePositionAndTheSizeRule) {
  auto* banner = root->AddComponent<NativeBannerViewController>();
  banner->height = 50.0f;  // a 100-pixel banner on a 480-dpi screen
  banner->width = 100.0f;
  struct Case {
    BannerPosition position;
    bool drawn;
    engine::Rect rect;
  };
  // The background is the banner plus 30 in width and 15 in height, so 100 x 50 becomes 130 x 65.
  // Centred, x is 540 - 50 - 15 = 475, where 540 is the whole-number half of the odd width 1081;
  // an exact half would give 475.5 and fail. Right-hand positions start at 1081 - 130 = 951.
  const Case cases[] = {
      {BannerPosition::Top, true, {540 - 50 - 15, 0, 130, 65}},
      {BannerPosition::Bottom, true, {540 - 50 - 15, 800 - 65, 130, 65}},
      {BannerPosition::TopLeft, true, {0, 0, 130, 65}},
      {BannerPosition::TopRight, true, {1081 - 130, 0, 130, 65}},
      {BannerPosition::BottomLeft, true, {0, 800 - 65, 130, 65}},
      {BannerPosition::BottomRight, true, {1081 - 130, 800 - 65, 130, 65}},
      {BannerPosition::Center, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    banner->ChangeBannerPosition(c.position);  // no view yet: only the position is kept
    engine::Rect rect;
    ASSERT_EQ(banner->BackgroundRect(1081, 800, rect), c.drawn);
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(rect.x, c.rect.x);
    EXPECT_FLOAT_EQ(rect.y, c.rect.y);
    EXPECT_FLOAT_EQ(rect.width, c.rect.width);
    EXPECT_FLOAT_EQ(rect.height, c.rect.height);
  }
  EXPECT_FALSE(banner->_bannerView);
}

TEST_F(BannerTest, TheSizeInBackgroundUnitsComesFromTheViewsPixels) {
  auto* banner = root->AddComponent<NativeBannerViewController>();
  banner->LoadAd();
  Run();
  // 300 x 250 dp at 480 dpi are 900 x 750 pixels: 450 x 375 in units of a 240-dpi screen.
  EXPECT_FLOAT_EQ(banner->width, 450.0f);
  EXPECT_FLOAT_EQ(banner->height, 375.0f);
  banner->ShowAd();
  EXPECT_TRUE(banner->IsBannerShowing());
  EXPECT_TRUE(banner->isBannerBGShow);
  const auto mark = Mark();
  banner->HideAd();
  EXPECT_THAT(LinesSince(mark), ElementsAre("Hiding banner view."));
  EXPECT_FALSE(banner->isBannerBGShow);
}

class ConsentControllerTest : public ads_testing::AdsFixture {
 protected:
  void SetUp() override {
    // Built on the fixture's network, so a profile set later in a test also decides the consent
    // answers.
    consent = std::make_shared<ads::SimulatedConsent>(network, "");
    ads::SimulatedConsent::Install(consent);
    wrapper = root->AddComponent<ConsentController>();
  }
  ConsentController* wrapper = nullptr;
};

TEST_F(ConsentControllerTest, NotRequiredAnswersNothingAndNeverPauses) {
  // The outer optional tells whether the callback ran at all, the inner one whether it brought an
  // error. A plain optional could not tell "never called" from "called without an error".
  std::optional<std::optional<std::string>> answer;
  wrapper->GatherConsent([&](std::optional<std::string> e) { answer = e; });
  Run();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(wrapper->CanRequestAds());
}

TEST_F(ConsentControllerTest, ARequiredFormPausesTheGameUntilTheCallerRestoresIt) {
  ads::AdNetworkProfile profile;
  profile.consentRequired = true;
  // Wait keeps the form open until AnswerForm is called, which lets the test look at the paused
  // state in between.
  profile.formAnswer = ads::AdNetworkProfile::FormAnswer::Wait;
  SetProfile(profile);
  bool called = false;
  wrapper->GatherConsent([&](std::optional<std::string>) { called = true; });
  Run();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(called);
  EXPECT_FALSE(wrapper->CanRequestAds());
  consent->AnswerForm(true);
  Run();
  EXPECT_TRUE(called);
  EXPECT_TRUE(wrapper->CanRequestAds());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the caller sets the time scale back";
  engine::Time::setTimeScale(1.0f);
}

TEST_F(ConsentControllerTest, AnErrorReachesTheCallerAndTheLogAlsoWithoutACallback) {
  ads::AdNetworkProfile profile;
  profile.consentUpdateFails = true;
  SetProfile(profile);
  std::optional<std::string> error;
  wrapper->GatherConsent([&](std::optional<std::string> e) { error = e; });
  Run();
  ASSERT_TRUE(error);
  // Marked after the first call, so the exact match covers only the call without a callback, whose
  // error line must carry the same text the first callback received.
  const auto mark = Mark();
  wrapper->GatherConsent(nullptr);
  Run();
  EXPECT_THAT(LinesSince(mark), ElementsAre("Gathering consent.", "E " + *error));
}

}  // namespace
