#pragma once
// From raw input sources to one vehicle input, per control scheme. Steering comes from the
// scheme's own source (left/right buttons, tilt, or the steering wheel); the on-screen pedals
// work in every scheme, and so do the keyboard and a gamepad (desktop conveniences). On the
// desktop the gamepad's left stick is reported as the device's tilt, so with the tilt scheme
// the stick steers through the tilt alone.
#include "platform/engine/Math.h"
#include "platform/vehicle/ControlScheme.h"
#include "platform/vehicle/VehicleInput.h"

namespace vehicle {

struct ControlSources {
  // Keyboard: arrows or WASD, space for the handbrake.
  bool keyUp = false, keyDown = false, keyLeft = false, keyRight = false, keyHandbrake = false;
  // Gamepad: right trigger drives, left trigger brakes and reverses, left stick steers, the
  // south button is the handbrake.
  bool gamepad = false;
  float stickX = 0, throttleTrigger = 0, brakeTrigger = 0;
  bool gamepadHandbrake = false;
  // On-screen controls, held down = pressed.
  bool accelerator = false, brakePedal = false, leftButton = false, rightButton = false;
  float wheel = 0;  // steering wheel, -1..1
  float tilt = 0;   // tilt steering, -1..1
};

VehicleInput MapControls(ControlScheme scheme, const ControlSources& sources);

// Steering from the device's tilt (acceleration in g along the screen's x axis); a small dead
// zone keeps a phone held almost level straight.
float TiltSteer(const engine::Vec3& acceleration);
// Desktop stand-in for tilt: the mouse's horizontal position, centre straight, edges full lock.
float MouseTiltSteer(const engine::Vec2& mouse, const engine::Vec2& screenSize);
// A stick value with its dead zone removed and the rest rescaled to -1..1.
float StickWithDeadZone(float value, float deadZone = 0.12f);

}  // namespace vehicle
