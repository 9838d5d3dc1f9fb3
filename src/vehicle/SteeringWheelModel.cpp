/*
 * Adds up the pointer's changes of angle about the centre into a wheel angle kept within maxAngle,
 * and runs it back to zero once released.
 */
#include "vehicle/SteeringWheelModel.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void SteeringWheelModel::Press(const engine::Vec2& pointer, const engine::Vec2& center) {
  held_ = true;
  // The Drag below then only records the starting angle, so grabbing the wheel doesn't turn it.
  hasLast_ = false;
  Drag(pointer, center);
}

void SteeringWheelModel::Drag(const engine::Vec2& pointer, const engine::Vec2& center) {
  if (!held_) return;
  const engine::Vec2 d = pointer - center;
  if (!std::isfinite(d.x) || !std::isfinite(d.y) || glm::length(d) < minRadius) return;
  const float a = std::atan2(d.y, d.x);
  if (hasLast_) {
    float delta = a - lastPointerAngle_;
    // Crossing from 179 to -179 degrees gives -358, which becomes a turn of +2.
    if (delta > kPi) delta -= 2 * kPi;
    if (delta < -kPi) delta += 2 * kPi;
    // Screen y points up: a clockwise drag lowers the pointer's angle.
    angle_ = std::clamp(angle_ - delta * 180.0f / kPi, -maxAngle, maxAngle);
  }
  lastPointerAngle_ = a;
  hasLast_ = true;
}

void SteeringWheelModel::Update(float dt) {
  if (held_) return;
  const float step = returnSpeed * std::max(0.0f, dt);
  angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
}

}  // namespace vehicle
