#pragma once
// Vector and rotation types shared by the engine and the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Rotation from Euler angles in degrees (applied yaw about Y, then pitch about X, then roll about
// Z).
Quat EulerDegrees(float pitchX, float yawY, float rollZ);
inline Quat EulerDegrees(const Vec3& e) {
  return EulerDegrees(e.x, e.y, e.z);
}
// Euler angles in degrees, each in [0, 360), the inverse of EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace engine
