// The consent stand-in: the region decides whether a form is asked for, the answer is kept
// between launches, and a form left waiting can be answered by hand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedConsent.h"

namespace ads {
namespace {

class ConsentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);  // a case starting afresh
    // A folder of this process's own: other test runs may share the temporary folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "hp-consent-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    engine::Application::SetNetworkReachable(true);
  }
  // One launch: a fresh network and consent service over the same kept file.
  std::shared_ptr<SimulatedConsent> Launch(AdNetworkProfile profile) {
    network = std::make_shared<SimulatedAdNetwork>(profile, [] { return 0.0; });
    network->SetRaiseAdEventsOnMainThread(true);
    return std::make_shared<SimulatedConsent>(network, folder / "consent.json");
  }
  // Runs the update and, when it succeeded, the form; answers the outcome so far (a form left
  // waiting answers into `outcome` when it is dismissed).
  std::optional<FormError> Gather(SimulatedConsent& consent) {
    outcome.reset();
    bool updated = false;
    consent.Update({}, [&](std::optional<FormError> e) {
      updated = true;
      outcome = e;
    });
    network->Pump();
    EXPECT_TRUE(updated);
    if (outcome) return outcome;
    consent.LoadAndShowConsentFormIfRequired([this](std::optional<FormError> e) { outcome = e; });
    network->Pump();
    return outcome;
  }

  std::filesystem::path folder;
  std::shared_ptr<SimulatedAdNetwork> network;
  std::optional<FormError> outcome;
};

TEST_F(ConsentTest, StatusAfterGatheringFollowsRegionAndAnswer) {
  using Answer = AdNetworkProfile::FormAnswer;
  struct Case {
    const char* name;
    bool required;
    Answer answer;
    ConsentStatus status;
    bool error;
  };
  const Case cases[] = {
      {"region without consent", false, Answer::Consent, ConsentStatus::NotRequired, false},
      {"player consents", true, Answer::Consent, ConsentStatus::Obtained, false},
      {"player declines", true, Answer::Decline, ConsentStatus::Obtained, false},
      {"form fails to load", true, Answer::Fail, ConsentStatus::Required, true},
      {"form waits for the player", true, Answer::Wait, ConsentStatus::Required, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AdNetworkProfile profile;
    profile.consentRequired = c.required;
    profile.formAnswer = c.answer;
    auto consent = Launch(profile);
    EXPECT_EQ(consent->Status(), ConsentStatus::Unknown);
    EXPECT_EQ(Gather(*consent).has_value(), c.error);
    EXPECT_EQ(consent->Status(), c.status);
  }
}

TEST_F(ConsentTest, TheDecisionIsKeptBetweenLaunchesUntilReset) {
  AdNetworkProfile profile;
  profile.consentRequired = true;
  profile.formAnswer = AdNetworkProfile::FormAnswer::Wait;
  auto first = Launch(profile);
  Gather(*first);
  ASSERT_TRUE(first->formShowing());
  EXPECT_TRUE(first->AnswerForm(true));
  network->Pump();
  EXPECT_EQ(first->Status(), ConsentStatus::Obtained);

  auto second = Launch(profile);
  EXPECT_EQ(second->Status(), ConsentStatus::Obtained) << "known from the launch's start";
  EXPECT_FALSE(Gather(*second));
  EXPECT_EQ(second->Status(), ConsentStatus::Obtained);
  EXPECT_FALSE(second->formShowing()) << "a kept decision asks no form again";

  second->Reset();
  auto third = Launch(profile);
  Gather(*third);
  EXPECT_EQ(third->Status(), ConsentStatus::Required);
}

TEST_F(ConsentTest, AnUnreadableKeptFileAsksAgainAndAnOfflineUpdateFails) {
  { std::ofstream(folder / "consent.json") << "{not json"; }
  AdNetworkProfile profile;
  profile.consentRequired = true;
  profile.formAnswer = AdNetworkProfile::FormAnswer::Wait;
  auto consent = Launch(profile);
  Gather(*consent);
  EXPECT_TRUE(consent->formShowing());

  engine::Application::SetNetworkReachable(false);
  auto offline = Launch(profile);
  const auto error = Gather(*offline);
  ASSERT_TRUE(error);
  EXPECT_EQ(offline->Status(), ConsentStatus::Unknown);
}

}  // namespace
}  // namespace ads
