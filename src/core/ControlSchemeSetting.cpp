/*
 * Matches a stored control name exactly, case included, and passes a hit on to the vehicle
 * controls; "gyro", for example, matches nothing and so changes nothing.
 */
#include "core/ControlSchemeSetting.h"

#include "core/StoredKeys.h"
#include "platform/vehicle/VehicleControls.h"

std::optional<vehicle::ControlScheme> ControlSchemeSetting::FromStored(std::string_view stored) {
  if (stored == kButtons) return vehicle::ControlScheme::Buttons;
  if (stored == kGyro) return vehicle::ControlScheme::Tilt;
  if (stored == kSteeringWheel) return vehicle::ControlScheme::SteeringWheel;
  return std::nullopt;
}

void ControlSchemeSetting::ApplyStored() {
  if (auto scheme = FromStored(StoredKeys::Controls.Get()))
    vehicle::VehicleControls::SetScheme(*scheme);
}
