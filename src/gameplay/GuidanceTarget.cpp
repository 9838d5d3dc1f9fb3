/*
 * Looks up, afresh on each call, which of the director's vehicles the player is driving and which
 * marker it heads for. The car is tried before the truck, and with neither driven the result stays
 * empty.
 */
#include "gameplay/GuidanceTarget.h"

#include <cmath>

#include "gameplay/ArrowFollowtoDestination.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/VehicleDrive.h"

namespace {

vehicle::VehicleDrive* DrivenBy(engine::SceneObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  auto* drive = object->GetComponent<vehicle::VehicleDrive>();
  return drive && drive->drivenByPlayer() ? drive : nullptr;
}

engine::SceneObject* Live(engine::SceneObject* marker) {
  return marker && marker->activeInHierarchy() ? marker : nullptr;
}

}  // namespace

float GuidanceTarget::Distance() const {
  if (!vehicle || !target) return 0;
  const engine::Vec3 a = vehicle->transform().position(), b = target->transform().position();
  // Height is left out: a marker 3 m away along x and 4 m along z gives 5, whatever the slope.
  return std::hypot(a.x - b.x, a.z - b.z);
}

GuidanceTarget CurrentGuidanceTarget() {
  GuidanceTarget g;
  GameManager* director = GameManager::Instance.get();
  if (!director) return g;
  if (auto* drive = DrivenBy(director->car.get())) {
    g.vehicle = director->car.get();
    g.drive = drive;
    auto* arrow = g.vehicle->GetComponent<ArrowFollowtoDestination>();
    // The fallback is chosen before the active test, so a set but inactive arrow target yields no
    // target, not the parking marker.
    g.target = Live(arrow && arrow->lookTransformCar ? arrow->lookTransformCar.get()
                                                     : director->carParkFbx.get());
  } else if (auto* truckDrive = DrivenBy(director->truck.get())) {
    g.vehicle = director->truck.get();
    g.drive = truckDrive;
    g.target = Live(director->truckParkFbx.get());
  }
  return g;
}
