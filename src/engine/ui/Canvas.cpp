/*
 * Turns a screen size into a canvas's pixels-per-unit factor, blended from the width and height
 * ratios, and keeps the last result for repeated inputs.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Same bits: a kept factor is given again only for exactly the inputs it was worked out from.
bool Same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool Same(const Vec2& a, const Vec2& b) {
  return Same(a.x, b.x) && Same(a.y, b.y);
}

float WorkOutScale(const Vec2& screen, const Vec2& reference, float matchWidthOrHeight) {
  // Zero or negative sizes have no usable logarithm; 1 also keeps the division in SizeInUnits
  // valid.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms makes opposite ratios cancel: width ratio 2, height ratio 0.5 and match
  // 0.5 give 2^0 = 1, not 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace

float Canvas::ScaleFactor(const Vec2& screen) const {
  // Comparing every input on each call means a changed field needs no explicit reset.
  if (!Same(screen, scaled_.screen) || !Same(referenceResolution, scaled_.reference) ||
      !Same(matchWidthOrHeight, scaled_.match))
    scaled_ = {screen, referenceResolution, matchWidthOrHeight,
               WorkOutScale(screen, referenceResolution, matchWidthOrHeight)};
  return scaled_.factor;
}

Vec2 Canvas::SizeInUnits(const Vec2& screen) const {
  return screen / ScaleFactor(screen);
}

}  // namespace engine
