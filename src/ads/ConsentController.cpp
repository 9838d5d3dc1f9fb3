/*
 * Turns the consent service's two steps, an update and then a form where the status still calls
 * for one, into a single callback with an optional error text. GatherConsent and
 * ShowPrivacyOptionsForm both wrap the caller's callback through Chain, so the caller hears the
 * outcome before the error is logged. No state is kept here: the status is read from the service
 * each time.
 */
#include "ads/ConsentController.h"

#include "ads/AdsController.h"
#include "platform/ads/ConsentService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

// Keeps "no error" apart from an error whose message is empty: the second still reaches the caller
// as a failure, although UpdateErrorPopup logs nothing for it.
std::optional<std::string> MessageOf(const std::optional<ads::FormError>& error) {
  if (!error) return std::nullopt;
  return error->message;
}

}  // namespace

bool ConsentController::CanRequestAds() const {
  return ads::ConsentService::CanRequestAds();
}

void ConsentController::UpdateErrorPopup(const std::optional<std::string>& message) {
  if (message && !message->empty()) engine::Log::Error(*message);
}

ConsentController::Completion ConsentController::Chain(Completion onComplete) {
  return [onComplete = std::move(onComplete)](std::optional<std::string> error) {
    // The callback gets its own copy of the text, so it may move from it, as the ads controller's
    // does, and the line below still has the message to log.
    if (onComplete) onComplete(error);
    UpdateErrorPopup(error);
  };
}

void ConsentController::GatherConsent(Completion onComplete) {
  // 1. The line; 2. the request: no age tag, the device's own region, the test devices.
  engine::Log::Info("Gathering consent.");
  ads::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debugGeographyDisabled = true;
  request.testDeviceHashedIds = AdsController::TestDeviceIds;
  // 3. One completion chain for every outcome.
  Completion chain = Chain(std::move(onComplete));
  // 4. The update, then the form where consent is still needed, with the game paused under it.
  ads::ConsentService::Update(request, [chain](std::optional<ads::FormError> updateError) {
    if (updateError) return chain(updateError->message);
    const ads::ConsentStatus status = ads::ConsentService::Status();
    // Any status other than these two leads to the form, including one the service has not
    // determined yet.
    if (status != ads::ConsentStatus::Obtained && status != ads::ConsentStatus::NotRequired) {
      engine::Log::Info("Consent is needed: showing the consent form.");
      // Nothing in this class starts game time again. The caller's completion has to do it on
      // success and on error alike, as AdsController::OnConsentGathered does.
      engine::Time::setTimeScale(0.0f);
      ads::ConsentService::LoadAndShowConsentFormIfRequired(
          [chain](std::optional<ads::FormError> formError) { chain(MessageOf(formError)); });
      return;
    }
    chain(std::nullopt);
  });
}

void ConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
  engine::Log::Info("Showing privacy options form.");
  Completion chain = Chain(std::move(onComplete));
  ads::ConsentService::LoadAndShowConsentFormIfRequired(
      [chain](std::optional<ads::FormError> formError) { chain(MessageOf(formError)); });
}

void ConsentController::ResetConsentInformation() {
  ads::ConsentService::Reset();
}
