#pragma once
// What a driver asks of a vehicle in one step, whichever source it comes from (keyboard,
// gamepad, on-screen controls, tilt, the test driver or the autopilot).
#include <algorithm>

namespace vehicle {

struct VehicleInput {
  float throttle = 0;      // 0..1, forward drive
  float brake = 0;         // 0..1; held at a stop it drives backwards
  float steer = 0;         // -1 full left .. 1 full right
  bool handbrake = false;  // locks the handbrake wheels

  VehicleInput Clamped() const {
    return {std::clamp(throttle, 0.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f),
            std::clamp(steer, -1.0f, 1.0f), handbrake};
  }
  bool operator==(const VehicleInput&) const = default;
};

}  // namespace vehicle
