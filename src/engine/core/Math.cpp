#include "platform/engine/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat EulerDegrees(float pitchX, float yawY, float rollZ) {
  // Yaw about Y, then pitch about X, then roll about Z, as a vehicle's heading reads.
  return glm::angleAxis(glm::radians(yawY), kUp) * glm::angleAxis(glm::radians(pitchX), kRight) *
         glm::angleAxis(glm::radians(rollZ), kForward);
}

Vec3 ToEulerDegrees(const Quat& q) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
  auto wrap = [](float radians) {
    float d = std::fmod(glm::degrees(radians), 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace engine
