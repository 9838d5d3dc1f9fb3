#pragma once
// Pure-pursuit following of a path of corner points in the ground plane: keeps a cursor on the
// path (it never runs backwards), aims at a point one look-ahead distance further on, and
// plans a speed that slows for corners and stops at the path's end.
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace vehicle {

struct PursuitSettings {
  float lookaheadMin = 4.5f;         // metres
  float lookaheadTime = 0.45f;       // seconds of travel added to the look-ahead
  float lookaheadMax = 14;           // metres
  float cruiseSpeed = 12;            // m/s
  float deceleration = 3;            // planned braking, m/s^2
  float lateralAcceleration = 3.5f;  // allowed in curves, m/s^2
  float cornerHorizon = 45;          // corners this far ahead slow the vehicle, metres
  float stopDistance = 0.5f;         // planned speed reaches zero this far before the end
};

struct PursuitCommand {
  float steer = 0;            // -1..1 of the given steering limit, + right
  float targetSpeed = 0;      // m/s, >= 0
  float remaining = 0;        // path length left from the vehicle's projection, metres
  float crossTrack = 0;       // ground distance from the path, metres
  bool targetBehind = false;  // the aim point lies behind the vehicle
  engine::Vec3 aimPoint{0};
};

class PathFollower {
 public:
  void SetPath(std::vector<engine::Vec3> corners);
  void Clear() { SetPath({}); }
  const std::vector<engine::Vec3>& path() const { return path_; }
  bool empty() const { return path_.size() < 2; }

  // `forward` is the vehicle's facing; wheelBase and maxSteerDegrees turn the wanted curvature
  // into a steering input.
  PursuitCommand Step(const engine::Vec3& position, const engine::Vec3& forward, float speed,
                      float wheelBase, float maxSteerDegrees, const PursuitSettings& s);

  size_t segment() const { return segment_; }

 private:
  engine::Vec3 PointAlong(size_t segment, float along, float distance) const;
  float CornerLimit(size_t segment, float along, const PursuitSettings& s);
  // The speed a vehicle may take the turn at corner i with (negative for a corner of a segment
  // too short to have a direction), worked out once per path and lateral acceleration: the
  // cache of it is cleared by SetPath and when CornerLimit meets another lateral acceleration.
  float CornerSpeed(size_t i, float lateralAcceleration);

  std::vector<engine::Vec3> path_;
  std::vector<float> lengths_;       // of each segment, ground plane
  std::vector<float> cornerSpeeds_;  // by corner index, worked out when first needed
  float cornersFor_ = 0;             // the lateral acceleration cornerSpeeds_ hold speeds for
  size_t segment_ = 0;
  float along_ = 0;  // metres into segment_
};

}  // namespace vehicle
