/*
 * Holds a camera at its starting distance from a pivot, or farther back on narrow screens. OnStart
 * records the distance; OnLateStep multiplies it by DistanceFactor and slides the camera along its
 * line from the pivot, so the viewing direction is kept.
 */
#include "content/menu/ShowcaseFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

// A 1080 by 1920 screen has an aspect of 0.5625, which gives a factor of about 2.37.
float ShowcaseFraming::DistanceFactor(const engine::Vec2& screen) {
  if (screen.x <= 0 || screen.y <= 0) return 1;
  // At one vertical field of view the width seen shrinks with the aspect.
  return std::max(1.0f, kFramedDownTo / (screen.x / screen.y));
}

void ShowcaseFraming::OnStart() {
  if (pivot) distance_ = glm::length(transform().position() - pivot->transform().position());
}

void ShowcaseFraming::OnLateStep() {
  if (!pivot || distance_ <= 0) return;
  const engine::Vec3 centre = pivot->transform().position();
  const engine::Vec3 offset = transform().position() - centre;
  const float now = glm::length(offset);
  // A camera exactly on the pivot has no direction to move along, and the division below would be
  // by zero.
  if (now <= 0) return;
  const float wanted = distance_ * DistanceFactor(engine::Input::screenSize());
  if (std::abs(wanted - now) <= kTolerance * wanted) return;  // placed already
  transform().setPosition(centre + offset * (wanted / now));
}
