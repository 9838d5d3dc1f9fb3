#pragma once
// The vehicle-physics layer the game drives its truck and car through: the vehicle component
// and its builder, handling tables, the player's control schemes and on-screen wheel, the
// follow camera and the autopilot.
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/ControlScheme.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleTuning.h"
