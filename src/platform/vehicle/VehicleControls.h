#pragma once
// The player's vehicle controls for the running process: the mobile control scheme (settable at
// any time, stored nowhere), the on-screen controls that feed it, and an override through which
// the test driver and the autopilot drive "as the player". Every vehicle that allows player
// control reads Read() each fixed step.
#include <optional>

#include "platform/vehicle/ControlScheme.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {
class Button;
}

namespace vehicle {

class SteeringWheel;

// What stands in for the tilt sensor where there is none (the desktop).
enum class TiltStandIn { None, MouseX };

class VehicleControls {
 public:
  // 0 touch-screen buttons, 1 tilt, 2 steering wheel. Another value is reported and ignored.
  static void SetScheme(int scheme);
  static void SetScheme(ControlScheme scheme) { SetScheme(static_cast<int>(scheme)); }
  static int scheme();  // Buttons (0) until set

  // The gameplay interface's on-screen controls; held down = pressed. Any may be null; a
  // destroyed control counts as released.
  static void BindButtons(engine::Button* accelerator, engine::Button* brake, engine::Button* left,
                          engine::Button* right);
  static void BindSteeringWheel(SteeringWheel* wheel);

  static void SetTiltStandIn(TiltStandIn standIn);
  static TiltStandIn tiltStandIn();

  // Replaces every live source until cleared (the driver's drive command, the autopilot).
  static void SetOverride(const VehicleInput& input);
  static void ClearOverride();
  static std::optional<VehicleInput> overrideInput();

  // The player's input now: the override if set, else the scheme's sources plus the keyboard
  // and gamepad.
  static VehicleInput Read();

  // Back to the defaults: scheme 0, nothing bound, no stand-in, no override.
  static void Reset();
};

}  // namespace vehicle
