#include "gameplay/LookCamera.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

LookCamera::Look LookCamera::Turn(float rotY, float currentYaw, engine::Vec2 mouse,
                                  float sensitivityX, float sensitivityY) {
  rotY = std::clamp(rotY + mouse.y * sensitivityY, -kPitchLimit, kPitchLimit);
  return {rotY, {-rotY, currentYaw + mouse.x * sensitivityX, 0}};
}

void LookCamera::OnStart() {
  // The engine has no rotation lock on bodies: a body under the free look is stopped from
  // spinning instead, and the look sets its rotation from then on.
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>())
    body->setAngularVelocity(engine::Vec3(0.0f));
}

void LookCamera::OnUpdate() {
  engine::Transform& t = transform();
  if (engine::Input::GetMouseButton(kLookButton)) {
    const engine::Vec2 mouse(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"));
    const Look look =
        Turn(rotY, t.localEulerAngles().y, mouse, mouseSensitivityX, mouseSensitivityY);
    rotY = look.rotY;
    t.setLocalEulerAngles(look.localEulerAngles);
  }
  if (engine::Input::GetKey(engine::Key::U)) t.setLocalPosition(kOverview);
}
