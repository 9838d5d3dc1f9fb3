#pragma once
// Plain values the ad network hands to the game: errors, rewards, paid values, sizes, the
// adapters' start-up states and the app's foreground/background notices.
#include <cstdint>
#include <string>
#include <vector>

namespace ads {

// An answer that carries a failure: the network's numeric code, its domain and a message.
struct AdError {
  int code = 0;
  std::string domain;
  std::string message;
  // "Code: 3, Domain: ..., Message: ..." (what the game logs after its own text).
  std::string ToString() const;
};

// Codes the network answers with, as real networks number them.
enum AdErrorCode : int {
  kInternalError = 0,
  kInvalidRequest = 1,
  kNetworkError = 2,
  kNoFill = 3,
  kAdAlreadyUsed = 19,
  kAppNotForeground = 20,
};

struct Reward {
  double amount = 0.0;
  std::string type;
};

// Revenue of one impression, in millionths of the currency.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

enum class AdFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial };

// The network's own anchor codes; the game's BannerPosition uses the same numbers.
enum class AdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize MediumRectangle() { return {300, 250}; }
  // The anchored adaptive banner for landscape screens at the given width.
  static AdSize AnchoredAdaptiveLandscape(int width);
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  std::string className;
  AdapterState state = AdapterState::NotReady;
  std::string description;
};

// The answer to a successful start: the mediation adapters, in the network's order.
struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

enum class AppState { Background, Foreground };

const char* ToString(AdapterState state);  // "NotReady", "Ready"
const char* ToString(AppState state);      // "Background", "Foreground"

}  // namespace ads
