/*
 * Takes an ad through a single successful show. Show checks that it may start, claims the
 * network's one screen slot and queues the opening and, if the profile asks for it, the closing.
 * Close frees the slot and sends the reward ahead of the closed notice. Queued closures hold the
 * ad, so it lives until they have run even if the game lets it go.
 */
#include "services/ads/SimulatedFullScreenAd.h"

#include "services/ads/SimulatedAdNetwork.h"

namespace ads {

SimulatedFullScreenAd::SimulatedFullScreenAd(std::weak_ptr<SimulatedAdNetwork> network,
                                             AdFormat format, std::string adUnitId,
                                             std::string responseInfo, double expiresAt)
    : network_(std::move(network)),
      format_(format),
      adUnitId_(std::move(adUnitId)),
      responseInfo_(std::move(responseInfo)),
      expiresAt_(expiresAt) {}

bool SimulatedFullScreenAd::rewarded() const {
  return format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
}

// True does not promise that Show succeeds: a drawn show failure or another ad on screen is found
// only there. Expiry is exclusive, so an ad expiring at 3612 is no longer showable at exactly
// 3612.
bool SimulatedFullScreenAd::CanShowAd() const {
  if (used_ || destroyed_) return false;
  auto network = network_.lock();
  return network && network->Now() < expiresAt_;
}

void SimulatedFullScreenAd::Fail(int code, const std::string& message) {
  auto network = network_.lock();
  if (!network) return;
  network->Deliver([self = shared_from_this(), error = AdError{code, "simulated", message}] {
    if (self->OnAdFullScreenContentFailed) self->OnAdFullScreenContentFailed(error);
  });
}

void SimulatedFullScreenAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
  auto network = network_.lock();
  if (!network) return;
  if (destroyed_) return Fail(kInternalError, "The ad has been destroyed.");
  if (used_) return Fail(kAdAlreadyUsed, "The ad has already been shown.");
  if (network->Now() >= expiresAt_) return Fail(kInternalError, "The ad has expired.");
  const AdNetworkProfile& profile = network->profile();
  // This failure does not mark the ad as used, so it may be shown again later.
  if (network->Draw() < profile.showFailRate)
    return Fail(kInternalError, "The ad could not be shown.");
  // Claiming the slot comes last among the checks, since a later refusal would leave the slot
  // taken.
  if (!network->BeginShowing(*this))
    return Fail(kInternalError, "Another full-screen ad is being shown.");

  used_ = true;
  onScreen_ = true;
  shownAt_ = network->Now();
  onReward_ = std::move(onUserEarnedReward);
  const double openAt = network->Now() + profile.openDelay;
  const auto paid = AdValue{static_cast<std::int64_t>(network->DrawBetween(1000, 50000)), "USD"};
  network->DeliverAt(openAt, [self = shared_from_this(), paid] {
    if (!self->onScreen_) return;  // closed before it opened
    self->opened_ = true;
    if (self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
    if (self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
    if (self->OnAdPaid) self->OnAdPaid(paid);
  });
  // A negative time leaves the ad up until Close is called by hand. Shown at 10 with an open delay
  // of 0.5 and a close time of 5, it opens at 10.5 and closes at 15.5. With a close time of 0 both
  // fall due at 10.5, and scheduling order keeps the opening first.
  if (profile.autoCloseAfter >= 0.0) {
    // Only rewarded formats use a draw; for the others Close ignores the value.
    const bool earn = !rewarded() || network->Draw() >= profile.closeBeforeRewardRate;
    network->DeliverAt(openAt + profile.autoCloseAfter,
                       [self = shared_from_this(), earn] { self->Close(earn); });
  }
}

void SimulatedFullScreenAd::Close(bool earnReward) {
  auto network = network_.lock();
  // The first close wins, so an automatic close that falls due after one by hand does nothing.
  if (!network || !onScreen_) return;
  onScreen_ = false;
  // Freed before the callbacks, so the game can show its next ad from the closed callback.
  network->EndShowing(*this);
  if (rewarded() && earnReward && !rewardEarned_) {
    rewardEarned_ = true;
    // Counted at the close itself, before the game's reward callback is delivered and even if it
    // gave none.
    network->CountReward();
    const Reward reward{network->profile().rewardAmount, network->profile().rewardType};
    network->Deliver([self = shared_from_this(), reward] {
      if (self->onReward_) self->onReward_(reward);
    });
  }
  network->Deliver([self = shared_from_this()] {
    if (self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
  });
}

}  // namespace ads
