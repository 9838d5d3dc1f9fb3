/*
 * Steers and sets speed along a polyline of corners, measured in the XZ plane. SetPath stores the
 * corners and puts the cursor, segment_ plus along_, at the start. Step first moves that cursor to
 * the nearest stretch ahead, then takes the remaining length, aim point, steering and target speed
 * from it, so results depend on the order of earlier steps.
 */
#pragma once
// The pursuit follower written plainly, working everything out afresh in every step: the
// angle to the aim point and the turn of every corner ahead. PathFollower keeps what a path
// lets it keep; tests hold it to this one bit for bit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "vehicle/PathFollower.h"

namespace vehicle::test {

class PlainPathFollower {
 public:
  void SetPath(std::vector<engine::Vec3> corners) {
    path_ = std::move(corners);
    lengths_.clear();
    // Writing i + 1 < size() keeps an empty path from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < path_.size(); ++i)
      lengths_.push_back(glm::distance(Flat(path_[i]), Flat(path_[i + 1])));
    segment_ = 0;
    along_ = 0;
  }
  size_t segment() const { return segment_; }

  PursuitCommand Step(const engine::Vec3& position, const engine::Vec3& forward, float speed,
                      float wheelBase, float maxSteerDegrees, const PursuitSettings& s) {
    constexpr float kPi = 3.14159265358979f;
    PursuitCommand cmd;
    if (path_.empty()) return cmd;
    // A lone corner has no segments, so the search below is skipped and the corner itself is the
    // aim.
    if (path_.size() == 1) {
      cmd.aimPoint = path_[0];
      cmd.remaining = glm::distance(Flat(position), Flat(path_[0]));
    }
    const engine::Vec2 p = Flat(position);
    float best = 1e30f;
    // Looking at most four segments past the cursor keeps a distant stretch that passes close by
    // from capturing it.
    for (size_t i = segment_; i < lengths_.size() && i <= segment_ + 4; ++i) {
      const engine::Vec2 a = Flat(path_[i]), b = Flat(path_[i + 1]);
      const float len = lengths_[i];
      const float t =
          len > 1e-5f ? std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f) : 0;
      const float d = glm::distance(p, a + (b - a) * t);
      // Within the current segment the cursor never slips back, even when the vehicle does.
      const float along = i == segment_ ? std::max(t * len, along_) : t * len;
      // The margin lets the earlier segment win a tie, as at a shared corner.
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
      cmd.aimPoint = PointAlong(lookahead);
    }
    const engine::Vec2 f =
        glm::length(Flat(forward)) > 1e-5f ? glm::normalize(Flat(forward)) : engine::Vec2(0, 1);
    const engine::Vec2 right(f.y, -f.x);
    const engine::Vec2 d = Flat(cmd.aimPoint) - p;
    const float x = glm::dot(d, right), z = glm::dot(d, f);
    // The floor of 0.5 m keeps the division below finite when the vehicle is on the aim point.
    const float reach = std::max(glm::length(d), 0.5f);
    cmd.targetBehind = std::fabs(std::atan2(x, z)) > 100.0f * kPi / 180.0f;
    // Arc through the aim point: 3 m right and 4 m ahead gives reach 5 and curvature 6 / 25 =
    // 0.24.
    const float curvature = 2 * x / (reach * reach);
    const float steerDegrees = std::atan(curvature * wheelBase) * 180.0f / kPi;
    cmd.steer = maxSteerDegrees > 0 ? std::clamp(steerDegrees / maxSteerDegrees, -1.0f, 1.0f) : 0;
    float target = std::min(s.cruiseSpeed, CornerLimit(s));
    target =
        std::min(target, std::sqrt(s.lateralAcceleration / std::max(std::fabs(curvature), 1e-3f)));
    // Highest speed that can still brake to zero at stopDistance before the end; nearer than that
    // it is 0.
    target = std::min(
        target, std::sqrt(2 * s.deceleration * std::max(0.0f, cmd.remaining - s.stopDistance)));
    cmd.targetSpeed = std::max(0.0f, target);
    return cmd;
  }

 private:
  static engine::Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }

  engine::Vec3 PointAlong(float distance) const {
    // Counted from the segment's start: along_ 5 plus 6 m over lengths 8 and 10 leaves 3, so t is
    // 0.3 in the second.
    float left = along_ + distance;
    for (size_t i = segment_; i < lengths_.size(); ++i) {
      if (left <= lengths_[i] || i + 1 == lengths_.size()) {
        const float t = lengths_[i] > 1e-5f ? std::min(1.0f, left / lengths_[i]) : 1.0f;
        return path_[i] + (path_[i + 1] - path_[i]) * t;
      }
      left -= lengths_[i];
    }
    return path_.back();
  }

  float CornerLimit(const PursuitSettings& s) const {
    float limit = s.cruiseSpeed;
    float ahead = (segment_ < lengths_.size() ? lengths_[segment_] : 0) - along_;
    for (size_t i = segment_ + 1; i < lengths_.size() && ahead < s.cornerHorizon; ++i) {
      const engine::Vec2 a = Flat(path_[i] - path_[i - 1]);
      const engine::Vec2 b = Flat(path_[i + 1] - path_[i]);
      const float la = glm::length(a), lb = glm::length(b);
      if (la > 1e-4f && lb > 1e-4f) {
        const float turn = std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
        // Sharper turns get smaller radii: a right angle gives 8 / 1.57, about 5.1 m, and a
        // straight joint is capped at 1000.
        const float radius = std::clamp(8.0f / std::max(turn, 1e-3f), 3.0f, 1000.0f);
        const float corner = std::sqrt(s.lateralAcceleration * radius);
        // A corner further off allows more speed now, since braking over the distance ahead brings
        // it down to the corner's own.
        limit = std::min(limit,
                         std::sqrt(corner * corner + 2 * s.deceleration * std::max(0.0f, ahead)));
      }
      ahead += lengths_[i];
    }
    return limit;
  }

  std::vector<engine::Vec3> path_;
  // Entry i is the flat length from path_[i] to path_[i + 1], one fewer than the corners.
  std::vector<float> lengths_;
  size_t segment_ = 0;
  float along_ = 0;
};

}  // namespace vehicle::test
