#pragma once
// The goal of the level's current stage for the vehicle under player control, read from the
// level director's state: the truck's parking marker while the truck is driven, the loading
// point behind the truck while the car is to be loaded (by way of a staging point straight
// behind the truck when the car comes from elsewhere), and the car's parking marker once the
// car is unloaded (after it has backed off the truck's deck). Nothing while no vehicle is
// under control (a stage's hold) or outside a level.
#include <optional>

#include "platform/vehicle/Autopilot.h"

namespace content {

class VehicleParts;

std::optional<vehicle::AutopilotGoal> CurrentGoal();
// The same, finding the vehicles' components through `parts`, which keeps them from one step
// to the next.
std::optional<vehicle::AutopilotGoal> CurrentGoal(VehicleParts& parts);

// Makes CurrentGoal the autopilot's goal whenever it is given none (the driver's
// {"cmd":"autopilot","on":true}); the source keeps a VehicleParts of its own.
void InstallCurrentGoalSource();

}  // namespace content
