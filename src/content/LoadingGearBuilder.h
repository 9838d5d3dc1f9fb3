#pragma once
// Equips vehicle prefabs for car transport, on top of vehicle::BuildVehicle (which makes the
// root the rigid body with child 0 "Chassis"). Geometry comes from the vehicle's tuning: the
// deck is the tuning's first body box (its top face, its rear end), the cab the second.
//
// EquipTruckLoadingGear adds to a truck root:
//   tag "Player", ParkingPointTrigger, and AutoLoading (snap point and zone below)
//   child 1 "Trunk": Animation with the clips "OpenTrunk" and "CloseTrunk", which swing
//     "Trunk/Gate" about its hinge at the rear edge of the deck. The gate is the loading ramp:
//     its own kinematic rigid body with a solid box, so a car can drive on it; closed it stands
//     up a hand's breadth behind the deck (the moving truck never touches it), open it reaches
//     the ground with its top face level with the deck. It moves only while the truck is held.
//   "CarLoading": the car-loading point on the middle of the deck's top face, with FireWorks
//     bursts; its trigger box tagged "CarLoading" covers the front part of the free deck, so a
//     car driven up the ramp reaches it only when nearly in place; inactive.
//   "ChangeCarPos": the snap point, just above the deck's middle, facing forward.
//   "AutoLoadZone": a trigger box tagged "AutoLoading" over the same front part of the deck, so
//     the snap only settles a car that is already on the deck; inactive.
// EquipCarForLoading adds to a car root: tag "Player", AutoLoadingCar and ParkingPointTrigger
// with its parkHeight.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Render.h"

namespace engine {
class SceneObject;
}
namespace vehicle {
struct VehicleTuning;
}
class AutoLoading;
class ParkingPointTrigger;

struct TruckGearOptions {
  float rampLength = 2.6f;
  float rampThickness = 0.1f;
  float closedGap = 0.25f;           // between the closed gate and the deck's rear end
  float swingSeconds = 1.5f;         // each clip; shorter than the 2 s hold around it
  engine::MeshPtr rampMesh;          // drawn on the gate when given: stands up along +y from the
  engine::MaterialPtr rampMaterial;  // hinge, its deck-side face in the plane z = 0
};

// Where the gear sits, in the truck's local frame.
struct TruckGearLayout {
  float deckTop = 0;
  float deckRearZ = 0;
  float deckFrontZ = 0;  // front end of the free deck (the cab's back)
  float deckWidth = 0;
  float deckCentreZ = 0;
  engine::Vec3 closedHinge{0};
  engine::Vec3 openHinge{0};
  float openAngle = 0;  // degrees about x; closed is 0
  float rampFootZ = 0;  // where the open ramp meets the ground
};

struct TruckGear {
  engine::SceneObject* trunk = nullptr;  // child 1, the animation holder
  engine::SceneObject* gate = nullptr;
  engine::SceneObject* carLoading = nullptr;
  engine::SceneObject* snapPoint = nullptr;
  engine::SceneObject* autoLoadZone = nullptr;
  AutoLoading* autoLoading = nullptr;
  ParkingPointTrigger* trigger = nullptr;
  TruckGearLayout layout;
};

inline constexpr const char* kTrunkClipOpen = "OpenTrunk";
inline constexpr const char* kTrunkClipClose = "CloseTrunk";

TruckGearLayout ComputeTruckGearLayout(const vehicle::VehicleTuning& tuning,
                                       const TruckGearOptions& options = {});
// Returns an empty gear (with an error line) for a null root.
TruckGear EquipTruckLoadingGear(engine::SceneObject* truckRoot,
                                const vehicle::VehicleTuning& tuning,
                                const TruckGearOptions& options = {});
ParkingPointTrigger* EquipCarForLoading(engine::SceneObject* carRoot, float parkHeight = 0);
