#pragma once
// Wraps the ad network's consent service for the ads controller: whether ads may be requested,
// gathering consent (the form shown with the game paused), the privacy options form on demand,
// and forgetting the stored decision. Every outcome reaches the caller as one text: nothing on
// success, the service's message otherwise, and an error is also written to the log.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

class ConsentController : public engine::Component {
 public:
  using Completion = std::function<void(std::optional<std::string> error)>;

  // The consent status is obtained or not required (read from the service on every call).
  bool CanRequestAds() const;
  // Refreshes the consent information; shows the form when still needed. `onComplete` (may be
  // empty) is called once.
  void GatherConsent(Completion onComplete);
  void ShowPrivacyOptionsForm(Completion onComplete);
  void ResetConsentInformation();

 private:
  // The caller's callback followed by the error line.
  static Completion Chain(Completion onComplete);
  static void UpdateErrorPopup(const std::optional<std::string>& message);
};
