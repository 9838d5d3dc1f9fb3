#pragma once
// What the parking aids work on: the vehicle the player drives now and the marker it makes for
// (for the truck the truck parking marker, for the car its arrow's target: the truck's
// car-loading point while loading is on, else its parking marker). Either may be missing: no
// level director, both vehicles held, the marker switched off.
#include "platform/engine/SceneObject.h"

namespace vehicle {
class VehicleDrive;
}

struct GuidanceTarget {
  engine::SceneObject* vehicle = nullptr;
  vehicle::VehicleDrive* drive = nullptr;
  engine::SceneObject* target = nullptr;

  // Distance on the ground from the vehicle to the target (0 without both).
  float Distance() const;
};

GuidanceTarget CurrentGuidanceTarget();
