#pragma once
// The follow camera's maths without the scene: where a chase camera wants to be behind its
// target, frame-rate independent smoothing of yaw and height, and pulling in in front of
// obstacles.
#include "platform/engine/Math.h"

namespace vehicle {

struct ChasePose {
  engine::Vec3 position{0};
  engine::Quat rotation{1, 0, 0, 0};
};

struct ChaseSettings {
  float distance = 11;
  float height = 3.2f;
  float lookHeight = 1.2f;   // the camera aims this far above the target's origin
  float yawRate = 4;         // how fast the camera swings behind the target (1/s)
  float heightRate = 6;      // how fast it follows the target up and down (1/s)
  float margin = 0.35f;      // kept between the camera and an obstacle
  float minDistance = 1.5f;  // never closer to the pivot than this
};

// Heading of a direction in the ground plane, radians: 0 along +Z, positive towards +X.
float YawOf(const engine::Vec3& direction);
// Exponential approach of an angle (radians, the short way round) or a value; rate in 1/s.
float DampAngle(float current, float target, float rate, float dt);
float Damp(float current, float target, float rate, float dt);

class ChaseCamera {
 public:
  // Moves to the place behind the target at once (first frame, a new far target, re-enabled).
  void Snap(const engine::Vec3& targetPosition, const engine::Vec3& targetForward,
            const ChaseSettings& s);
  // One frame of smooth following.
  void Follow(const engine::Vec3& targetPosition, const engine::Vec3& targetForward,
              const ChaseSettings& s, float dt);
  bool valid() const { return valid_; }

  // The point the camera aims at, and where it would stand with nothing in the way.
  engine::Vec3 Pivot(const engine::Vec3& targetPosition, const ChaseSettings& s) const;
  engine::Vec3 Desired(const engine::Vec3& targetPosition, const ChaseSettings& s) const;
  // The pose looking from `position` at the pivot.
  ChasePose PoseAt(const engine::Vec3& position, const engine::Vec3& targetPosition,
                   const ChaseSettings& s) const;

  // With an obstacle between pivot and desired at `hitFraction` (0..1 of the way), the
  // position pulled in front of it.
  static engine::Vec3 PullIn(const engine::Vec3& pivot, const engine::Vec3& desired,
                             float hitFraction, const ChaseSettings& s);

  float yaw() const { return yaw_; }
  float heightOffset() const { return height_; }

 private:
  bool valid_ = false;
  float yaw_ = 0;
  float height_ = 0;  // camera height above the target's origin, smoothed
  float baseY_ = 0;   // target height, smoothed
};

}  // namespace vehicle
