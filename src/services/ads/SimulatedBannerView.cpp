/*
 * Runs a banner through load, show and impression, taking its chances and timing from the network
 * that made it. Load and Show may come in either order, and whichever completes the pair records
 * the impression. Without a live network, loading does nothing and sizes are zero.
 */
#include "services/ads/SimulatedBannerView.h"

#include "services/ads/SimulatedAdNetwork.h"

namespace ads {

SimulatedBannerView::SimulatedBannerView(std::weak_ptr<SimulatedAdNetwork> network,
                                         std::string adUnitId, AdSize size, AdPosition position)
    : network_(std::move(network)),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position) {}

void SimulatedBannerView::LoadAd() {
  auto network = network_.lock();
  if (!network || destroyed_) return;
  const AdNetworkProfile& profile = network->profile();
  // Latency, failure and response id are settled now; only the callbacks wait. The closure holds
  // the view, so it survives until its answer.
  const double due =
      network->Now() + network->DrawBetween(profile.loadLatencyMin, profile.loadLatencyMax);
  std::optional<AdError> failure;
  if (!network->NetworkReachable() || network->Draw() < profile.connectionDropRate)
    failure = AdError{kNetworkError, "simulated", "Network error."};
  else if (network->Draw() >= profile.bannerFillRate)
    failure = AdError{kNoFill, "simulated", "No fill."};
  const std::string response = network->NextResponseInfo("banner");
  network->DeliverAt(due, [self = shared_from_this(), failure, response] {
    // A view destroyed while loading gets neither callback.
    if (self->destroyed_) return;
    // A failed reload leaves an earlier loaded banner and its response info as they were.
    if (failure) {
      if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(*failure);
      return;
    }
    self->loaded_ = true;
    // Every successful load earns one new impression, also when the banner is already visible.
    self->impressionRecorded_ = false;
    self->responseInfo_ = response;
    if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
    // Tested after the loaded callback, so a callback that hides the banner prevents the
    // impression.
    if (self->visible_) self->RecordImpression();
  });
}

void SimulatedBannerView::Show() {
  if (destroyed_) return;
  visible_ = true;
  if (loaded_) RecordImpression();
}

void SimulatedBannerView::RecordImpression() {
  auto network = network_.lock();
  if (!network || impressionRecorded_) return;
  // Set before delivery, so hiding and showing again adds no second impression for the same load.
  impressionRecorded_ = true;
  const auto paid = AdValue{static_cast<std::int64_t>(network->DrawBetween(100, 5000)), "USD"};
  network->Deliver([self = shared_from_this(), paid] {
    if (self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
    if (self->OnAdPaid) self->OnAdPaid(paid);
  });
}

void SimulatedBannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
}

// A height of 50 at density 2.0 gives 100 pixels.
float SimulatedBannerView::GetHeightInPixels() const {
  auto network = network_.lock();
  return network ? static_cast<float>(size_.height) * network->density() : 0.0f;
}

float SimulatedBannerView::GetWidthInPixels() const {
  auto network = network_.lock();
  return network ? static_cast<float>(size_.width) * network->density() : 0.0f;
}

}  // namespace ads
