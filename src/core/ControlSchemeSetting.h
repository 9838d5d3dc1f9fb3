#pragma once
// The stored "Controls" names and the vehicle control schemes they stand for: "Buttons" the
// touch-screen buttons, "Gyro" tilt, "SteeringWheel" the steering wheel.
#include <optional>
#include <string_view>

#include "platform/vehicle/ControlScheme.h"

class ControlSchemeSetting {
 public:
  static constexpr std::string_view kSteeringWheel = "SteeringWheel";
  static constexpr std::string_view kButtons = "Buttons";
  static constexpr std::string_view kGyro = "Gyro";

  // The scheme a stored name stands for; nothing for an empty or unknown value.
  static std::optional<vehicle::ControlScheme> FromStored(std::string_view stored);
  // Sets the vehicle controls to the stored scheme, so that a player's choice holds from launch
  // on; an empty or unknown value leaves the controls' own default.
  static void ApplyStored();
};
