#pragma once
// The mobile control schemes of the vehicle controls; the values are the settings' codes.

namespace vehicle {

enum class ControlScheme { Buttons = 0, Tilt = 1, SteeringWheel = 2 };

inline constexpr bool IsControlScheme(int value) {
  return value >= 0 && value <= 2;
}

}  // namespace vehicle
