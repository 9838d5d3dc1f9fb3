#pragma once
// The ad network's user-consent service: the stored consent status, the information update,
// the consent form and a reset. The decision is kept on the device between launches.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ToString(ConsentStatus status);  // "Unknown", "NotRequired", "Required", "Obtained"

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  bool debugGeographyDisabled = true;  // the device's real region decides
  std::vector<std::string> testDeviceHashedIds;
};

struct FormError {
  int errorCode = 0;
  std::string message;
};

class ConsentService {
 public:
  using Completion = std::function<void(std::optional<FormError> error)>;

  static ConsentStatus Status();
  // Not required or obtained.
  static bool CanRequestAds();
  // Refreshes the consent information for this device and region; answers once.
  static void Update(const ConsentRequestParameters& parameters, Completion onUpdated);
  // Shows the form when consent is required; answers once, when the form is dismissed (or at
  // once when no form is needed).
  static void LoadAndShowConsentFormIfRequired(Completion onDismissed);
  // Forgets the stored decision.
  static void Reset();
};

}  // namespace ads
