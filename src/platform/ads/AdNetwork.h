#pragma once
// The ad network's entry points: start-up, loading full-screen ads, banner views, where
// callbacks are delivered, and the app's foreground/background notices. The desktop build and
// the tests run our own simulated network behind these; a phone build puts the real SDK here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace ads {

class AdNetwork {
 public:
  using InitializationCallback = std::function<void(const InitializationStatus* status)>;
  using LoadCallback =
      std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
  using AppStateListener = std::function<void(AppState state)>;
  using Token = std::uint64_t;  // 0 is never handed out

  // Starts the network; the callback answers once, with the adapters' states, or with no
  // status when the start failed.
  static void Initialize(InitializationCallback onComplete);
  // When on, every callback and ad event arrives on the main thread (through the engine's
  // main-thread queue); when off, on the network's own thread.
  static void SetRaiseAdEventsOnMainThread(bool on);
  // Loads one ad of the format for the ad unit with a fresh, empty request; the callback
  // answers once with the ad, or with an error (no fill, network error, ...).
  static void Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded);
  static std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                      AdPosition position);
  static Token AddAppStateListener(AppStateListener listener);
  static void RemoveAppStateListener(Token token);
};

}  // namespace ads
