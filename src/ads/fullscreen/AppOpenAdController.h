#pragma once
// Holds at most one app-open ad: loads it, shows it 2 s after raising the app-open overlay
// while it is still fresh (4 hours from its load, on the monotonic real-time clock), and shows
// it again when the game returns to the foreground with no other ad up.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Component.h"

class AppOpenAdController : public engine::Component {
 public:
  std::string _adUnitId = "ca-app-pub-3940256099942544/3419835294";
  std::string _adUnitIdStatic = "ca-app-pub-3940256099942544/3419835294";
  static constexpr double TIMEOUT = 4.0 * 60.0 * 60.0;  // seconds a loaded ad may be shown
  double _expireTime = 0.0;                             // real time since start-up, seconds
  std::shared_ptr<ads::FullScreenAd> _appOpenAd;

  void LoadAd();
  void ShowAd();
  void DestroyAd();
  void LogResponseInfo();
  // Subscribes to the app's foreground notices (again on every call), then loads.
  void OnAppStateRegister();
  void OnAppStateChanged(ads::AppState state);
  engine::Routine OpenAppDelay();
  void RegisterEventHandlers(const std::shared_ptr<ads::FullScreenAd>& ad);

 protected:
  void OnDestroy() override;

 private:
  bool HeldAndShowable() const { return _appOpenAd && _appOpenAd->CanShowAd(); }
  std::vector<ads::AdNetwork::Token> appStateTokens_;
};
