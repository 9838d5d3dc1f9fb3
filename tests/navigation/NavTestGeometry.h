#pragma once
// Small road layouts for navigation tests, and checks on the paths found over them.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::testing {

struct Geometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;

  // A flat rectangle facing up; `flipped` winds it the other way round.
  Geometry& Quad(float x0, float z0, float x1, float z1, float y = 0.0f, bool flipped = false) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) indices.push_back(base + order[flipped ? 5 - i : i]);
    return *this;
  }
};

// Two 10 m wide roads meeting at a right angle: x 0..40 along z 0..10, then z 0..40 at x 30..40.
inline Geometry LRoad() {
  return Geometry().Quad(0, 0, 40, 10).Quad(30, 0, 40, 40);
}
inline bool InsideLRoad(float x, float z, float margin) {
  const bool first = x > margin && x < 40 - margin && z > margin && z < 10 - margin;
  const bool second = x > 30 + margin && x < 40 - margin && z > margin && z < 40 - margin;
  return first || second;
}

// A 60 m square with a 20 m hole in the middle (x and z 20..40).
inline Geometry PlaneWithHole() {
  return Geometry().Quad(0, 0, 60, 20).Quad(0, 40, 60, 60).Quad(0, 20, 20, 40).Quad(40, 20, 60, 40);
}
inline bool InHole(float x, float z, float margin) {
  return x > 20 - margin && x < 40 + margin && z > 20 - margin && z < 40 + margin;
}

// True when every point along the polyline, sampled each 10 cm, passes `ok`.
inline bool AllAlong(const std::vector<glm::vec3>& corners,
                     const std::function<bool(float x, float z)>& ok) {
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    const float length = glm::distance(corners[i], corners[i + 1]);
    const int steps = static_cast<int>(length / 0.1f) + 1;
    for (int s = 0; s <= steps; ++s) {
      const glm::vec3 p = corners[i] + (corners[i + 1] - corners[i]) * (float(s) / steps);
      if (!ok(p.x, p.z)) return false;
    }
  }
  return true;
}

inline float PathLength(const std::vector<glm::vec3>& corners) {
  float length = 0.0f;
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    length += glm::distance(corners[i], corners[i + 1]);
  return length;
}

}  // namespace engine::testing
