#include "vehicle/PathFollower.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vehicle {

using engine::Vec3;

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr size_t kSearchAhead = 4;  // segments scanned past the cursor for the projection
constexpr float kUnknown = -2;      // a corner speed not worked out yet
constexpr float kNoLimit = -1;      // a corner that sets no limit

engine::Vec2 Flat(const Vec3& v) {
  return {v.x, v.z};
}

// More than 100 degrees off the facing, for a point at x right and z ahead. The angle is taken
// only near that bound: ahead of the vehicle it is under 90 degrees, and behind it the ratio of
// x to z tells it with a margin far wider than the angle's rounding (tan 80 degrees is 5.67).
bool Behind(float x, float z) {
  if (z > 0) return false;
  if (z < 0 && std::fabs(x) < 5.5f * -z) return true;
  if (z < 0 && std::fabs(x) > 5.9f * -z) return false;
  return std::fabs(std::atan2(x, z)) > 100.0f * kPi / 180.0f;
}
}  // namespace

void PathFollower::SetPath(std::vector<Vec3> corners) {
  path_ = std::move(corners);
  lengths_.clear();
  for (size_t i = 0; i + 1 < path_.size(); ++i)
    lengths_.push_back(glm::distance(Flat(path_[i]), Flat(path_[i + 1])));
  cornerSpeeds_.assign(path_.size(), kUnknown);
  segment_ = 0;
  along_ = 0;
}

// Uses up the distance segment by segment and stops at the last corner. With segments of 10 and 5
// m, 8 m along the first, a distance of 4 gives left = 12, then 2 m into the second, t = 0.4.
// Lengths are flat, but height is interpolated too.
Vec3 PathFollower::PointAlong(size_t segment, float along, float distance) const {
  float left = along + distance;
  for (size_t i = segment; i < lengths_.size(); ++i) {
    if (left <= lengths_[i] || i + 1 == lengths_.size()) {
      // A segment without length gives its end point instead of a division by zero.
      const float t = lengths_[i] > 1e-5f ? std::min(1.0f, left / lengths_[i]) : 1.0f;
      return path_[i] + (path_[i + 1] - path_[i]) * t;
    }
    left -= lengths_[i];
  }
  return path_.back();
}

float PathFollower::CornerSpeed(size_t i, float lateralAcceleration) {
  float& speed = cornerSpeeds_[i];
  if (speed == kUnknown) {
    speed = kNoLimit;
    const engine::Vec2 a = Flat(path_[i] - path_[i - 1]);
    const engine::Vec2 b = Flat(path_[i + 1] - path_[i]);
    const float la = glm::length(a), lb = glm::length(b);
    if (la > 1e-4f && lb > 1e-4f) {
      const float turn = std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
      // The line a pursuing vehicle takes through a corner is wider the gentler the turn.
      const float radius = std::clamp(8.0f / std::max(turn, 1e-3f), 3.0f, 1000.0f);
      speed = std::sqrt(lateralAcceleration * radius);
    }
  }
  return speed;
}

float PathFollower::CornerLimit(size_t segment, float along, const PursuitSettings& s) {
  if (std::bit_cast<std::uint32_t>(s.lateralAcceleration) !=
      std::bit_cast<std::uint32_t>(cornersFor_)) {
    std::fill(cornerSpeeds_.begin(), cornerSpeeds_.end(), kUnknown);
    cornersFor_ = s.lateralAcceleration;
  }
  float limit = s.cruiseSpeed;
  float ahead = (segment < lengths_.size() ? lengths_[segment] : 0) - along;
  for (size_t i = segment + 1; i < lengths_.size() && ahead < s.cornerHorizon; ++i) {
    const float corner = CornerSpeed(i, s.lateralAcceleration);
    if (corner != kNoLimit)
      limit =
          std::min(limit, std::sqrt(corner * corner + 2 * s.deceleration * std::max(0.0f, ahead)));
    ahead += lengths_[i];
  }
  return limit;
}

PursuitCommand PathFollower::Step(const Vec3& position, const Vec3& forward, float speed,
                                  float wheelBase, float maxSteerDegrees,
                                  const PursuitSettings& s) {
  PursuitCommand cmd;
  if (path_.empty()) return cmd;
  if (path_.size() == 1) {
    cmd.aimPoint = path_[0];
    cmd.remaining = glm::distance(Flat(position), Flat(path_[0]));
  }
  // Move the cursor to the nearest point of the next few segments.
  const engine::Vec2 p = Flat(position);
  float best = 1e30f;
  for (size_t i = segment_; i < lengths_.size() && i <= segment_ + kSearchAhead; ++i) {
    const engine::Vec2 a = Flat(path_[i]), b = Flat(path_[i + 1]);
    const float len = lengths_[i];
    const float t = len > 1e-5f ? std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f) : 0;
    const float d = glm::distance(p, a + (b - a) * t);
    // Never step back within the cursor's own segment.
    const float along = i == segment_ ? std::max(t * len, along_) : t * len;
    if (d < best - 1e-4f) {
      best = d;
      if (i != segment_ || along >= along_) {
        segment_ = i;
        along_ = along;
      }
    }
  }
  if (!lengths_.empty()) {
    cmd.crossTrack = best;
    cmd.remaining = lengths_[segment_] - along_;
    for (size_t i = segment_ + 1; i < lengths_.size(); ++i) cmd.remaining += lengths_[i];
    const float lookahead = std::clamp(s.lookaheadMin + s.lookaheadTime * std::fabs(speed),
                                       s.lookaheadMin, s.lookaheadMax);
    cmd.aimPoint = PointAlong(segment_, along_, lookahead);
  }

  // Aim point in the vehicle's frame (x right, z forward).
  const engine::Vec2 f =
      glm::length(Flat(forward)) > 1e-5f ? glm::normalize(Flat(forward)) : engine::Vec2(0, 1);
  const engine::Vec2 right(f.y, -f.x);
  const engine::Vec2 d = Flat(cmd.aimPoint) - p;
  const float x = glm::dot(d, right), z = glm::dot(d, f);
  const float reach = std::max(glm::length(d), 0.5f);
  cmd.targetBehind = Behind(x, z);
  // Pure pursuit: the arc through the aim point has curvature 2x / reach^2; the same sign of
  // steering also brings the tail round towards it when reversing.
  const float curvature = 2 * x / (reach * reach);
  const float steerDegrees = std::atan(curvature * wheelBase) * 180.0f / kPi;
  cmd.steer = maxSteerDegrees > 0 ? std::clamp(steerDegrees / maxSteerDegrees, -1.0f, 1.0f) : 0;

  float target = std::min(s.cruiseSpeed, CornerLimit(segment_, along_, s));
  target =
      std::min(target, std::sqrt(s.lateralAcceleration / std::max(std::fabs(curvature), 1e-3f)));
  target = std::min(target,
                    std::sqrt(2 * s.deceleration * std::max(0.0f, cmd.remaining - s.stopDistance)));
  cmd.targetSpeed = std::max(0.0f, target);
  return cmd;
}

}  // namespace vehicle
