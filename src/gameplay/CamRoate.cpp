/*
 * Eases one stored step toward a target and turns the object about vehicleRoot by it. Orbit only
 * calculates the next step and field of view from its arguments; OnUpdate feeds it the camera,
 * touches and frame time, then stores and applies the result.
 */
#include "gameplay/CamRoate.h"

#include <algorithm>

#include "platform/engine/Render.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

CamRoate::Frame CamRoate::Orbit(float x, float fieldOfView,
                                const std::vector<engine::Touch>& touches, float dt,
                                float touchRotateSpeed, float cameraRotateSpeed) {
  const bool oneTouch = touches.size() == 1;
  if (oneTouch && touches[0].phase == engine::Touch::Phase::Moved) {
    // Limits the pull of a fast swipe: with the default speed of 5, a drag of 7 counts as 2 and
    // the target step is 10 degrees.
    const float drag = std::clamp(touches[0].deltaPosition.x, -kTouchLimit, kTouchLimit);
    // Clamping the blend factor stops a long frame from overshooting: from a third of a second on,
    // x lands exactly on the target.
    x += (touchRotateSpeed * drag - x) * Clamp01(3 * dt);
    fieldOfView = std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  } else if (oneTouch) {
    return {x, fieldOfView};  // a finger held still keeps the orbit as it is
  } else {
    // With the default speed the idle target is 5 * 0.05 = 0.25 degrees per frame. Two or more
    // fingers also count as idle.
    x += (cameraRotateSpeed * kIdleFactor - x) * Clamp01(3 * dt);
  }
  fieldOfView += (kMaxFieldOfView - fieldOfView) * Clamp01(dt);
  return {x, fieldOfView};
}

void CamRoate::OnUpdate() {
  engine::Camera* camera = engine::Camera::main();
  const float fov = camera ? camera->fieldOfView : kMaxFieldOfView;
  const Frame next = Orbit(x, fov, engine::Input::touches(), engine::Time::deltaTime(),
                           TouchRotateSpeed, cameraRotateSpeed);
  x = next.x;
  if (camera) camera->fieldOfView = next.fieldOfView;
  // The step and the field of view are already updated, so without a pivot only the turn is
  // skipped.
  if (!vehicleRoot) return;
  // Round the pivot about the world's up axis by x degrees.
  const engine::Vec3 pivot = vehicleRoot->transform().position();
  const engine::Quat turn = glm::angleAxis(glm::radians(x), engine::kUp);
  engine::Transform& t = transform();
  // Offset and rotation get the same turn, which keeps the pivot at the same spot in the picture.
  t.SetPositionAndRotation(pivot + turn * (t.position() - pivot), turn * t.rotation());
}
