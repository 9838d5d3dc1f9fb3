#pragma once
// Holds at most one interstitial: loads it (the alternate unit on low-tier devices), shows it
// when it can still be shown, and takes the interstitial loading overlay down as soon as the
// ad is on screen, fails, closes or is not ready.
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/engine/Component.h"

class InterstitialAdController : public engine::Component {
 public:
  std::string _adUnitId = "ca-app-pub-3940256099942544/1033173712";
  std::string _adUnitIdStatic = "ca-app-pub-3940256099942544/1033173712";
  std::shared_ptr<ads::FullScreenAd> _interstitialAd;

  void LoadAd();
  void ShowAd();
  void DestroyAd();
  void LogResponseInfo();
  void RegisterEventHandlers(const std::shared_ptr<ads::FullScreenAd>& ad);
};
