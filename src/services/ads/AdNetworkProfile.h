#pragma once
// How the simulated ad network behaves: every answer it gives is drawn from this profile with
// its own seeded generator, so a run with the same profile and the same calls repeats exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace ads {

struct AdNetworkProfile {
  enum class FormAnswer { Consent, Decline, Fail, Wait };

  std::uint32_t seed = 1;

  // Start-up.
  double initLatency = 0.0;  // real seconds
  bool initFails = false;    // the start answers with no status
  std::vector<AdapterStatus> adapters{{"SimulatedAdapter", AdapterState::Ready, "ready"}};

  // Loads.
  double fillRate = 1.0;   // share of loads that deliver an ad
  double errorRate = 0.0;  // share of unfilled loads answered with an internal error, not no fill
  double loadLatencyMin = 0;  // real seconds, drawn evenly between the two
  double loadLatencyMax = 0;
  double expirySeconds = 3600.0;  // a loaded full-screen ad can be shown this long

  // Shows.
  double showFailRate = 0.0;  // share of shows answered with failed-to-open
  double openDelay = 0.0;     // real seconds from Show to opened
  // Real seconds an ad stays on screen before it closes by itself; below 0 it stays until
  // closed by hand (the creative's close control, or a test).
  double autoCloseAfter = 0.0;
  double closeBeforeRewardRate = 0.0;  // share of rewarded shows closed before the reward
  double closeControlDelay = 5.0;      // real seconds before the creative offers its close control
  double rewardAmount = 10.0;
  std::string rewardType = "coins";

  // Connection: share of loads that fail with a network error as if the link dropped; a load
  // while the platform reports no network always fails that way.
  double connectionDropRate = 0.0;

  // Banners.
  double bannerFillRate = 1.0;

  // Consent.
  bool consentRequired = false;  // the region asks for consent
  double consentLatency = 0.0;   // real seconds for the information update
  bool consentUpdateFails = false;
  FormAnswer formAnswer = FormAnswer::Consent;

  // What headless and driver runs start with: fills at once, closes at once, never blocks.
  static AdNetworkProfile Immediate() { return {}; }
  // What a player meets in the window: answers take a moment, now and then nothing fills, and
  // a full-screen ad stays up until its close control (offered after 5 s) is pressed.
  static AdNetworkProfile Desktop() {
    AdNetworkProfile profile;
    profile.initLatency = 0.5;
    profile.loadLatencyMin = 0.3;
    profile.loadLatencyMax = 1.5;
    profile.fillRate = 0.9;
    profile.openDelay = 0.2;
    profile.autoCloseAfter = -1.0;
    profile.closeControlDelay = 5.0;
    return profile;
  }
};

}  // namespace ads
