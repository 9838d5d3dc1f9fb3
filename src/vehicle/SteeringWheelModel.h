#pragma once
// The on-screen steering wheel without the screen: a pointer grabs the wheel, dragging it round
// its centre turns it (clockwise = right), letting go springs it back to the middle.
#include "platform/engine/Math.h"

namespace vehicle {

class SteeringWheelModel {
 public:
  float maxAngle = 180;     // wheel turn for full lock, degrees
  float returnSpeed = 540;  // degrees per second back to the middle once let go
  float minRadius = 8;      // pointer closer than this (pixels) to the centre is ignored

  void Press(const engine::Vec2& pointer, const engine::Vec2& center);
  void Drag(const engine::Vec2& pointer, const engine::Vec2& center);
  void Release() { held_ = false; }
  // Springs back while not held.
  void Update(float dt);

  bool held() const { return held_; }
  float angle() const { return angle_; }  // degrees, + clockwise
  float steer() const { return maxAngle > 0 ? angle_ / maxAngle : 0; }

 private:
  bool held_ = false;
  bool hasLast_ = false;
  float lastPointerAngle_ = 0;  // radians, screen frame (counter-clockwise)
  float angle_ = 0;
};

}  // namespace vehicle
