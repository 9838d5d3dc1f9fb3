/*
 * Turns readings from buttons, keys, tilt, wheel and gamepad into one VehicleInput. The steering
 * helpers bring a raw reading to -1..1 with its dead zone removed, and MapControls combines the
 * sources. Steering sources add up, while for each pedal the strongest one counts.
 */
#include "vehicle/ControlMapping.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kTiltDeadZone = 0.05f;  // g
constexpr float kTiltFullLock = 0.5f;   // g, about 30 degrees of tilt
constexpr float kMouseDeadZone = 0.04f;
}  // namespace

float StickWithDeadZone(float value, float deadZone) {
  const float magnitude = std::fabs(value);
  if (!std::isfinite(value) || magnitude <= deadZone) return 0;
  // Rescaling makes the output start from 0 at the edge of the dead zone instead of jumping: with
  // a zone of 0.12, 0.56 gives 0.5.
  return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1 - deadZone)), value);
}

float TiltSteer(const engine::Vec3& acceleration) {
  const float x = acceleration.x;
  if (!std::isfinite(x)) return 0;
  // The dead zone is passed as a share of full lock, 0.1 here, because the value is already
  // scaled. A tilt of 0.275 g becomes 0.55 and then 0.5.
  return StickWithDeadZone(std::clamp(x / kTiltFullLock, -1.0f, 1.0f),
                           kTiltDeadZone / kTiltFullLock);
}

float MouseTiltSteer(const engine::Vec2& mouse, const engine::Vec2& screenSize) {
  if (screenSize.x <= 0 || !std::isfinite(mouse.x)) return 0;
  const float centred = std::clamp(mouse.x / screenSize.x * 2 - 1, -1.0f, 1.0f);
  return StickWithDeadZone(centred, kMouseDeadZone);
}

VehicleInput MapControls(ControlScheme scheme, const ControlSources& s) {
  float steer = 0;
  switch (scheme) {
    case ControlScheme::Buttons:
      steer = (s.rightButton ? 1.0f : 0.0f) - (s.leftButton ? 1.0f : 0.0f);
      break;
    case ControlScheme::Tilt:
      steer = s.tilt;
      break;
    case ControlScheme::SteeringWheel:
      steer = s.wheel;
      break;
  }
  // Opposite keys cancel out, and a key may also counter the scheme's own steering.
  steer += (s.keyRight ? 1.0f : 0.0f) - (s.keyLeft ? 1.0f : 0.0f);
  float throttle = (s.accelerator || s.keyUp) ? 1.0f : 0.0f;
  float brake = (s.brakePedal || s.keyDown) ? 1.0f : 0.0f;
  bool handbrake = s.keyHandbrake;
  if (s.gamepad) {
    // With tilt, the stick is what the desktop reports as the device's tilt: not twice.
    if (scheme != ControlScheme::Tilt) steer += StickWithDeadZone(s.stickX);
    throttle = std::max(throttle, StickWithDeadZone(s.throttleTrigger, 0.05f));
    brake = std::max(brake, StickWithDeadZone(s.brakeTrigger, 0.05f));
    handbrake = handbrake || s.gamepadHandbrake;
  }
  return VehicleInput{throttle, brake, steer, handbrake}.Clamped();
}

}  // namespace vehicle
