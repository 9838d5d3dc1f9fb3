#pragma once
// The root of one interface. It covers the whole screen and lays its elements out in canvas
// units of a reference resolution; on another screen every unit is scaled by one factor, a
// blend of the width and height ratios (see ScaleFactor), as phone interfaces are scaled.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas final : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  // 0 follows the screen width, 1 the height, 0.5 the geometric mean of both ratios.
  float matchWidthOrHeight = 0.5f;
  // Canvases are drawn in ascending order (ties in scene order); higher ones are on top.
  int sortOrder = 0;

  // Screen pixels per canvas unit:
  // 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match).
  // So 1920x1080 on a 1280x720 screen scales by 2/3, and on a 3840x1080 screen by sqrt 2.
  float ScaleFactor(const Vec2& screenSize) const;
  // The screen's size in canvas units: the rectangle that full-screen anchors stretch over.
  Vec2 SizeInUnits(const Vec2& screenSize) const;

 private:
  // The last factor worked out and what it was worked out from (the interface asks every
  // frame, mostly for the same screen).
  struct Scaled {
    Vec2 screen{0};
    Vec2 reference{0};
    float match = 0;
    float factor = 1;  // 0 x 0 screen: factor 1, as ScaleFactor gives
  };
  mutable Scaled scaled_;
};

}  // namespace engine
