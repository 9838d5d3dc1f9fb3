/*
 * Keeps the player's consent state, restores it from a JSON file when constructed, and answers the
 * game through the ad network's delivery. Update settles whether consent is needed, and the form
 * call acts only on a Required status, so Update has to be answered first. A form answered by the
 * profile and one answered by hand both end in Finish, which stores the decision before the game
 * is told.
 */
#include "services/ads/SimulatedConsent.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace ads {
namespace {

// These helpers have internal linkage, so they are separate from the ad network's own slot and
// mutex of the same names.
std::mutex& SlotMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<SimulatedConsent>& Slot() {
  static std::shared_ptr<SimulatedConsent> consent;
  return consent;
}

}  // namespace

SimulatedConsent::SimulatedConsent(std::shared_ptr<SimulatedAdNetwork> network,
                                   std::filesystem::path storeFile)
    : network_(std::move(network)), storeFile_(std::move(storeFile)) {
  Load();
}

// The default instance has no file and stays bound to the network current at this moment;
// installing another network later does not change it. The network's slot lock is taken while this
// one is held, so code must not take them in the reverse order.
std::shared_ptr<SimulatedConsent> SimulatedConsent::Current() {
  std::lock_guard lock(SlotMutex());
  if (!Slot()) Slot() = std::make_shared<SimulatedConsent>(SimulatedAdNetwork::Current(), "");
  return Slot();
}

void SimulatedConsent::Install(std::shared_ptr<SimulatedConsent> consent) {
  std::lock_guard lock(SlotMutex());
  Slot() = std::move(consent);
}

// The kept state: {"status": "NotRequired", "decided": true, "personalised": false}. As a
// phone's consent service does, the last known status holds from the start of the next launch.
// A file that cannot be read or parsed counts as nothing known (the form is asked again), and
// is said so in the log.
void SimulatedConsent::Load() {
  // With no file the status stays Unknown and no decision is held.
  if (storeFile_.empty() || !std::filesystem::exists(storeFile_)) return;
  std::ifstream in(storeFile_);
  // With exceptions turned off, malformed text gives a discarded value, which the object test
  // below rejects along with valid JSON of another shape.
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Info("Consent: the kept decision could not be read; asking again");
    return;
  }
  stored_ = json.value("decided", false);
  personalised_ = json.value("personalised", false);
  const std::string status = json.value("status", "");
  // Only settled statuses are restored. Required, or Obtained without a decision, leaves Unknown
  // until the next Update.
  if (status == "NotRequired") status_ = ConsentStatus::NotRequired;
  if (status == "Obtained" && stored_) status_ = ConsentStatus::Obtained;
}

void SimulatedConsent::Store() {
  if (storeFile_.empty()) return;
  // Written beside the real file and then renamed over it, so the earlier decision stays in place
  // while the new one is being written.
  const auto temporary = storeFile_.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temporary, std::ios::trunc);
    out << nlohmann::json{{"status", ToString(status_)},
                          {"decided", stored_},
                          {"personalised", personalised_}}
               .dump()
        << '\n';
    if (!out) {
      engine::Log::Error("Consent: the decision could not be kept in " + storeFile_.string());
      return;
    }
  }
  // The error_code form reports a failure in the log instead of throwing; the decision still holds
  // in memory.
  std::error_code error;
  std::filesystem::rename(temporary, storeFile_, error);
  if (error) engine::Log::Error("Consent: the decision could not be kept: " + error.message());
}

// Failure and region are taken from the profile at the call, while the stored decision is read at
// the answer, so a form answered in between counts. A failed update leaves both status and file
// untouched.
void SimulatedConsent::Update(const ConsentRequestParameters& /*parameters*/,
                              ConsentService::Completion onUpdated) {
  const AdNetworkProfile& profile = network_->profile();
  const bool fails = profile.consentUpdateFails || !network_->NetworkReachable();
  const bool required = profile.consentRequired;
  network_->DeliverAt(network_->Now() + profile.consentLatency,
                      [this, fails, required, onUpdated = std::move(onUpdated)] {
                        if (fails) {
                          if (onUpdated) onUpdated(FormError{2, "Error making request."});
                          return;
                        }
                        // If consent is required, a kept decision gives Obtained and none gives
                        // Required. If it is not required, the status is NotRequired even when a
                        // decision is kept.
                        if (!required)
                          status_ = ConsentStatus::NotRequired;
                        else
                          status_ = stored_ ? ConsentStatus::Obtained : ConsentStatus::Required;
                        Store();
                        if (onUpdated) onUpdated(std::nullopt);
                      });
}

void SimulatedConsent::LoadAndShowConsentFormIfRequired(ConsentService::Completion onDismissed) {
  // Unknown also passes here and completes without error and without a form.
  if (status_ != ConsentStatus::Required) {
    network_->Deliver([onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(std::nullopt);
    });
    return;
  }
  const auto answer = network_->profile().formAnswer;
  // The status stays Required, so the game can ask for the form again.
  if (answer == AdNetworkProfile::FormAnswer::Fail) {
    network_->Deliver([onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(FormError{3, "The consent form could not be loaded."});
    });
    return;
  }
  // The completion is wrapped in a pointer so that a form counts as showing even when the caller
  // gave an empty callback.
  pendingForm_ = std::make_shared<ConsentService::Completion>(std::move(onDismissed));
  if (answer == AdNetworkProfile::FormAnswer::Wait) return;  // the player answers by hand
  Finish(answer == AdNetworkProfile::FormAnswer::Consent);
}

bool SimulatedConsent::AnswerForm(bool consent) {
  if (!pendingForm_) return false;
  Finish(consent);
  return true;
}

// Either answer is a decision: the status becomes obtained and is kept.
void SimulatedConsent::Finish(bool consent) {
  // Taken out first, so the form no longer counts as showing when the callback runs, and a second
  // answer is refused.
  auto completion = std::move(pendingForm_);
  pendingForm_.reset();
  stored_ = true;
  personalised_ = consent;
  status_ = ConsentStatus::Obtained;
  Store();
  network_->Deliver([completion] {
    if (completion && *completion) (*completion)(std::nullopt);
  });
}

// Removing the file makes the next launch start from Unknown as well. Failure to remove it is
// ignored.
void SimulatedConsent::Reset() {
  stored_ = false;
  personalised_ = false;
  status_ = ConsentStatus::Unknown;
  if (!storeFile_.empty()) {
    std::error_code error;
    std::filesystem::remove(storeFile_, error);
  }
}

}  // namespace ads
