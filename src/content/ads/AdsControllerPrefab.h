#pragma once
// The prefab "AdsController": the ads controller with its consent wrapper, full-screen
// wrappers, banner views, loading overlays, no-internet warning and cross-promotion panels,
// on a canvas over the game's interface. It lasts for the process once made.
#include <string_view>

namespace content {

inline constexpr std::string_view kAdsControllerPrefab = "AdsController";

void RegisterAdsControllerPrefab();

}  // namespace content
