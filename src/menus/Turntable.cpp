/*
 * Adds one frame's turn to the local yaw: 18 degrees per second over 0.02 s is 0.36 degrees.
 */
#include "menus/Turntable.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void Turntable::OnUpdate() {
  engine::Vec3 angles = transform().localEulerAngles();
  angles.y += degreesPerSecond * engine::Time::unscaledDeltaTime();
  transform().setLocalEulerAngles(angles);
}
