#pragma once
// The destination arrow carried by a vehicle: shown while the vehicle's engine runs (so only on
// the vehicle the player drives) and turned towards that vehicle's current target. The truck's
// arrow points at the truck parking marker, which the level director moves between the truck's
// two places; the car's arrow points at whatever the director writes into lookTransformCar (the
// truck's car-loading point while loading is on, else the car parking marker). While nothing
// draws, the arrow turns only when something reads its pose.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace vehicle {
class VehicleDrive;
}

class ArrowFollowtoDestination final : public engine::Component, private engine::DeferredPose {
 public:
  ~ArrowFollowtoDestination() override;

  // Set in the scene: the arrow object that is shown, hidden and turned.
  engine::Ref<engine::SceneObject> arrow;
  // Target of a truck arrow; replaced on the first frame by the truck parking marker.
  engine::Ref<engine::SceneObject> lookTransformTruck;
  // Target of a car arrow; written by the level director.
  engine::Ref<engine::SceneObject> lookTransformCar;
  // True for the car's arrow, false for the truck's.
  bool isCar = false;

  void LookTransformTruck(engine::Transform* target);
  void LookTransfromCar(engine::Transform* target);

  void FirstTimeActiveArrow();
  void UnActiveArrow();
  void LookAtCarMethod();
  void LookAtTruckMethod();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void TurnTowards(engine::SceneObject* target);
  void PlaceDeferredPose() override;

  engine::Ref<vehicle::VehicleDrive> carController;
  engine::Ref<engine::SceneObject> turnTarget_;  // what the waiting turn faces
};
