#pragma once
// Makes a scene object a drivable vehicle of a tuning, for the truck and car prefabs:
//   root: Rigidbody (mass, centre of mass, damping, interpolation on) and VehicleDrive;
//   child 0 "Chassis": one BoxCollider per body box (the first one is the main box);
//   "Chassis/Wheels/WheelFL", "WheelFR", ("WheelML", "WheelMR",) "WheelRL", "WheelRR": empty
//   objects that the vehicle turns and spins; the prefab hangs the wheel meshes below them.
// Exactly one direct child is added, so a prefab's own children follow from index 1.
#include "platform/vehicle/VehicleTuning.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

class VehicleDrive;

// Returns the vehicle component, or null (with an error) for a null root or a root that is
// already a vehicle.
VehicleDrive* BuildVehicle(engine::SceneObject* root, const VehicleTuning& tuning);

}  // namespace vehicle
