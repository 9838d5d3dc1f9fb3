/*
 * Attaches the ad components to scene objects and fills in their settings. The menu and gameplay
 * placements get an object of their own, while panel and button placements go straight onto the
 * object passed in and so share its lifetime.
 */
#include "content/ads/AdPlacements.h"

#include "ads/placements/InitializeAds.h"
#include "ads/placements/NativeBanner.h"
#include "ads/placements/OpenAppChecker.h"
#include "ads/placements/RequestRemainingAds.h"
#include "ads/placements/WatchVideo.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"

namespace content {

void PlaceMenuAds(engine::SceneObject* parent) {
  engine::SceneObject* ads = engine::CreateObject("MenuAds", parent);
  ads->AddComponent<InitializeAds>();
  ads->AddComponent<RequestRemainingAds>()->_bannerPos = BannerPosition::Bottom;
}

void PlaceGameplayBanner(engine::SceneObject* parent) {
  engine::CreateObject("GameplayAds", parent)->AddComponent<RequestRemainingAds>()->_bannerPos =
      BannerPosition::Bottom;
}

void PlacePanelAds(engine::SceneObject* panel, BannerPosition position) {
  panel->AddComponent<OpenAppChecker>();
  panel->AddComponent<NativeBanner>()->_nativePos = position;
}

void PlaceFullScreenChecker(engine::SceneObject* panel) {
  panel->AddComponent<OpenAppChecker>();
}

void MakeRewardedVideoButton(engine::Button* button, std::function<void()> reward) {
  // The component sits on the button's own object and also holds a pointer to it. The reward is
  // stored here, not run.
  auto* video = button->gameObject()->AddComponent<WatchVideo>();
  video->WatchVideoButton = button;
  video->RewadFunction = std::move(reward);
}

}  // namespace content
