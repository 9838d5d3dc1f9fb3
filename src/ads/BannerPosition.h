#pragma once
// Anchor positions of the banner views: the ad network's own position codes, Top 0, Bottom 1,
// TopLeft 2, TopRight 3, BottomLeft 4, BottomRight 5, Center 6.
#include "platform/ads/AdTypes.h"

using BannerPosition = ads::AdPosition;
