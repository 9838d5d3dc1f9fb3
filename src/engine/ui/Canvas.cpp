/*
 * Derives a canvas scale from the screen-to-reference ratios of width and height, and from it the
 * canvas size in units.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(const Vec2& screen) const {
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms balances opposite ratios: width 2 and height 0.5 at match 0.5 give 1 and
  // -1, so scale 1.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::SizeInUnits(const Vec2& screen) const {
  return screen / ScaleFactor(screen);
}

}  // namespace engine
