// The platform's ad network and consent entry points, answered by the simulated network.
#include "platform/ads/AdNetwork.h"
#include "platform/ads/ConsentService.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedConsent.h"

namespace ads {

// Looks up the simulated network at each call and keeps no state here, so the call goes to
// whatever `Current()` gives at that moment.
void AdNetwork::Initialize(InitializationCallback onComplete) {
  SimulatedAdNetwork::Current()->Initialize(std::move(onComplete));
}

void AdNetwork::SetRaiseAdEventsOnMainThread(bool on) {
  SimulatedAdNetwork::Current()->SetRaiseAdEventsOnMainThread(on);
}

// The callback is moved on, so this layer holds no copy of it; when and where it runs is up to the
// simulated network.
void AdNetwork::Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded) {
  SimulatedAdNetwork::Current()->Load(format, adUnitId, std::move(onLoaded));
}

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) {
  return SimulatedAdNetwork::Current()->CreateBannerView(adUnitId, size, position);
}

// Keep the returned token: `RemoveAppStateListener` has nothing else to tell which listener to
// drop.
AdNetwork::Token AdNetwork::AddAppStateListener(AppStateListener listener) {
  return SimulatedAdNetwork::Current()->AddAppStateListener(std::move(listener));
}

void AdNetwork::RemoveAppStateListener(Token token) {
  SimulatedAdNetwork::Current()->RemoveAppStateListener(token);
}

ConsentStatus ConsentService::Status() {
  return SimulatedConsent::Current()->Status();
}

// Worked out here from a single status read, so both comparisons see the same value. `Unknown`
// counts as no permission, just like `Required`.
bool ConsentService::CanRequestAds() {
  const ConsentStatus status = Status();
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void ConsentService::Update(const ConsentRequestParameters& parameters, Completion onUpdated) {
  SimulatedConsent::Current()->Update(parameters, std::move(onUpdated));
}

// Whether a form is needed is decided by the simulated consent; nothing is checked here first.
void ConsentService::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
  SimulatedConsent::Current()->LoadAndShowConsentFormIfRequired(std::move(onDismissed));
}

void ConsentService::Reset() {
  SimulatedConsent::Current()->Reset();
}

}  // namespace ads
