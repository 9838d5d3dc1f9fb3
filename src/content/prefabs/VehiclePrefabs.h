#pragma once
// The player's trucks "Trucks/truck0".."Trucks/truck3" and the transported cars
// "Cars/car0".."Cars/car4", built on the vehicle layer's tunings:
//   truck root "truck" (tag "Player"): the vehicle (child 0 "Chassis" with the wheels), the
//     loading gear (child 1 "Trunk" with the ramp gate and its clips, "CarLoading",
//     "ChangeCarPos", "AutoLoadZone"), and "Body", the car transporter's looks;
//   car root "car" (tag "Player"): the vehicle, the loading helpers and "Body".
// Wheel meshes hang below the wheel objects the vehicle turns and spins.
#include <string>

#include "content/LoadingGearBuilder.h"

namespace engine {
class SceneObject;
}

namespace content {

inline constexpr float kRampLength = 3.2f;
// Height above the car-loading point at which a loaded car is set down.
inline constexpr float kCarParkHeight = 0.02f;

std::string TruckPrefabPath(int id);
std::string CarPrefabPath(int id);

engine::SceneObject* BuildTruck(int id, engine::SceneObject* parent);
engine::SceneObject* BuildCar(int id, engine::SceneObject* parent);

// The gear options every truck is equipped with.
TruckGearOptions TruckGear(int id);

// Registers the nine vehicle prefabs.
void RegisterVehiclePrefabs();

}  // namespace content
