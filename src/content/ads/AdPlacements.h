#pragma once
// Where the ad placements sit in the game's scenes: the start of the ads controller and the
// banner on the main menu, the banner in play, the native banner and the full-screen checker
// on panels, and the rewarded-video buttons.
#include <functional>

#include "ads/BannerPosition.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace content {

// The main menu's: starts the ads controller, shows the banner (and, once per launch, asks for
// the rewarded video and the native banner).
void PlaceMenuAds(engine::SceneObject* parent);
// The banner of the playing screen, at the bottom centre between the steering controls and
// the pedals.
void PlaceGameplayBanner(engine::SceneObject* parent);
// A panel that covers the game: the native banner at `position` while it is up, no app-open
// ad over it, the other banners back when it goes.
void PlacePanelAds(engine::SceneObject* panel, BannerPosition position);
// A full-screen panel without a native banner: only the checker.
void PlaceFullScreenChecker(engine::SceneObject* panel);
// The button shows a rewarded video when one is ready; `reward` runs once the player has
// earned it (a video closed early pays nothing).
void MakeRewardedVideoButton(engine::Button* button, std::function<void()> reward);

}  // namespace content
