#pragma once
// An axis-aligned rectangle; on screen in pixels with the origin at the bottom-left corner.
#include "platform/engine/Math.h"

namespace engine {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  bool Contains(const Vec2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  static Rect FromMinMax(const Vec2& a, const Vec2& b);  // corners in any order
  bool operator==(const Rect&) const = default;
};

inline Rect Rect::FromMinMax(const Vec2& a, const Vec2& b) {
  const Vec2 lo = glm::min(a, b);
  const Vec2 hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
