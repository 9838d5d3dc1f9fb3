#pragma once
// Free look: while the right mouse button is held, the mouse turns the object (yaw without
// limit, pitch within +-89.5 degrees). Holding U puts it high above its parent, 3500 m up.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class LookCamera : public engine::Component {
 public:
  float mouseSensitivityX = 5;
  float mouseSensitivityY = 5;

  // One frame of looking: the pitch accumulated so far and the local Euler angles after the
  // mouse axes `mouse` ("Mouse X", "Mouse Y") have been applied.
  struct Look {
    float rotY;
    engine::Vec3 localEulerAngles;
  };
  static Look Turn(float rotY, float currentYaw, engine::Vec2 mouse, float sensitivityX,
                   float sensitivityY);

  float pitch() const { return rotY; }

  static constexpr float kPitchLimit = 89.5f;
  static constexpr engine::Vec3 kOverview{0, 3500, 0};
  static constexpr int kLookButton = 1;  // the right (secondary) mouse button

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float rotY = 0;
};
