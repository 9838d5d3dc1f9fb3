/*
 * Holds a smoothed heading, height and base level for a target and derives camera poses from them.
 * Snap sets this state at once and Follow eases it, while Desired and PoseAt only read it, so the
 * update comes first in a frame. PullIn then shortens the line from pivot to camera where
 * something blocks it, and PoseAt turns the final place into a rotation.
 */
#include "vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

using engine::Vec3;

namespace {
constexpr float kPi = 3.14159265358979f;

float WrapAngle(float a) {
  a = std::fmod(a + kPi, 2 * kPi);
  // fmod keeps the sign of its input, so negative results are lifted by a turn. An angle of 1.5 pi
  // comes out as -0.5 pi.
  if (a < 0) a += 2 * kPi;
  return a - kPi;
}

float Blend(float rate, float dt) {
  // Two half steps leave the same remainder as one whole step, so the frame rate does not matter.
  // Rate 4 over 0.1 s covers about 33% of the gap.
  return 1 - std::exp(-std::max(0.0f, rate) * std::max(0.0f, dt));
}
}  // namespace

float YawOf(const Vec3& d) {
  return std::atan2(d.x, d.z);
}

float DampAngle(float current, float target, float rate, float dt) {
  return WrapAngle(current + WrapAngle(target - current) * Blend(rate, dt));
}

float Damp(float current, float target, float rate, float dt) {
  return current + (target - current) * Blend(rate, dt);
}

void ChaseCamera::Snap(const Vec3& position, const Vec3& forward, const ChaseSettings& s) {
  const Vec3 flat(forward.x, 0, forward.z);
  yaw_ = glm::length(flat) > 1e-4f ? YawOf(flat) : yaw_;
  height_ = s.height;
  baseY_ = position.y;
  valid_ = true;
}

void ChaseCamera::Follow(const Vec3& position, const Vec3& forward, const ChaseSettings& s,
                         float dt) {
  if (!valid_) return Snap(position, forward, s);
  const Vec3 flat(forward.x, 0, forward.z);
  // A vehicle pointing straight up or down has no heading: keep the last one.
  if (glm::length(flat) > 1e-3f) yaw_ = DampAngle(yaw_, YawOf(flat), s.yawRate, dt);
  height_ = Damp(height_, s.height, s.heightRate, dt);
  baseY_ = Damp(baseY_, position.y, s.heightRate, dt);
}

Vec3 ChaseCamera::Pivot(const Vec3& position, const ChaseSettings& s) const {
  return {position.x, position.y + s.lookHeight, position.z};
}

Vec3 ChaseCamera::Desired(const Vec3& position, const ChaseSettings& s) const {
  const Vec3 back(-std::sin(yaw_), 0, -std::cos(yaw_));
  Vec3 p = position + back * s.distance;
  // Uses the smoothed base level instead of the target's own height, so bumps do not shake the
  // camera.
  p.y = baseY_ + height_;
  return p;
}

ChasePose ChaseCamera::PoseAt(const Vec3& camera, const Vec3& position,
                              const ChaseSettings& s) const {
  Vec3 look = Pivot(position, s) - camera;
  if (glm::length(look) < 1e-4f) look = Vec3(std::sin(yaw_), 0, std::cos(yaw_));
  look = glm::normalize(look);
  // Rotation taking +Z to `look` with +Y kept up.
  const float yaw = std::atan2(look.x, look.z);
  // A positive turn about the right axis tips +Z downwards, hence the minus for looking up.
  const float pitch = -std::asin(std::clamp(look.y, -1.0f, 1.0f));
  ChasePose pose;
  pose.position = camera;
  pose.rotation = glm::angleAxis(yaw, engine::kUp) * glm::angleAxis(pitch, engine::kRight);
  return pose;
}

Vec3 ChaseCamera::PullIn(const Vec3& pivot, const Vec3& desired, float hitFraction,
                         const ChaseSettings& s) {
  const Vec3 offset = desired - pivot;
  const float length = glm::length(offset);
  if (length < 1e-4f) return desired;
  const float allowed = std::clamp(hitFraction, 0.0f, 1.0f) * length - s.margin;
  // The minimum distance wins over the margin: with length 10, margin 0.35 and minimum 1.5, a hit
  // at 0.5 keeps 4.65, but one at 0.1 keeps 1.5. The inner min keeps the clamp's bounds in order
  // for short lines.
  const float kept = std::clamp(allowed, std::min(s.minDistance, length), length);
  return pivot + offset * (kept / length);
}

}  // namespace vehicle
