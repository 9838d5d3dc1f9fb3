#pragma once
// The cross-promotion creatives' pictures, made in code: for each promoted game a banner
// title picture, three icons, a native creative and a full-screen creative, registered as
// "cp/<Game>/banner", "cp/<Game>/icon1".."icon3", "cp/<Game>/native", "cp/<Game>/interstitial".
#include <span>
#include <string_view>

namespace content {

std::span<const std::string_view> PromotedGames();
// Registers the pictures that are missing; safe to call any number of times.
void RegisterCrossPromoPictures();

}  // namespace content
