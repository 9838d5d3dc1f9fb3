#pragma once
// Our stand-in for the ad network's consent service. The region (whether consent is asked for)
// and the player's answer to the form come from the network's profile; the decision is kept
// in a small file in the data folder, so it holds between launches. Answers come back through
// the network's delivery, with the profile's latency.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/ads/ConsentService.h"

namespace ads {

class SimulatedAdNetwork;

class SimulatedConsent {
 public:
  // `storeFile` empty keeps the decision in memory only.
  SimulatedConsent(std::shared_ptr<SimulatedAdNetwork> network, std::filesystem::path storeFile);

  static std::shared_ptr<SimulatedConsent> Current();
  static void Install(std::shared_ptr<SimulatedConsent> consent);

  ConsentStatus Status() const { return status_; }
  void Update(const ConsentRequestParameters& parameters, ConsentService::Completion onUpdated);
  void LoadAndShowConsentFormIfRequired(ConsentService::Completion onDismissed);
  void Reset();

  // The form on screen, waiting for the player (the profile's answer is Wait).
  bool formShowing() const { return pendingForm_ != nullptr; }
  // Answers the form as the player would; false when no form is up.
  bool AnswerForm(bool consent);
  bool storedDecision() const { return stored_; }

 private:
  void Load();
  void Store();
  void Finish(bool consent);

  std::shared_ptr<SimulatedAdNetwork> network_;
  std::filesystem::path storeFile_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool stored_ = false;        // a decision was made and kept
  bool personalised_ = false;  // what the player chose
  std::shared_ptr<ConsentService::Completion> pendingForm_;
};

}  // namespace ads
