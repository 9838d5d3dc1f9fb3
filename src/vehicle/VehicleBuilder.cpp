/*
 * Makes an object into a vehicle from its tuning: a rigid body and a VehicleDrive on the root, box
 * colliders on a "Chassis" child, and one object per wheel under "Wheels". A null root or one that
 * already has a VehicleDrive is refused with nullptr before anything is changed.
 */
#include "platform/vehicle/VehicleBuilder.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleDrive.h"

namespace vehicle {

namespace {

// "WheelFL" for the front left wheel; the middle axle of a three-axle truck is "M".
std::string WheelName(const VehicleTuning& t, size_t index) {
  // Reads wheel 0, so the tuning must have a wheel; the caller's loop over the wheels ensures it.
  float front = t.wheels[0].center.z, rear = front;
  for (auto& w : t.wheels) {
    front = std::max(front, w.center.z);
    rear = std::min(rear, w.center.z);
  }
  const WheelSpec& w = t.wheels[index];
  // Wheels at z = 1.5, 0 and -1.5 become F, M and R. The 0.01 tolerance keeps slightly uneven
  // wheels on one axle.
  const char* axle = w.center.z >= front - 0.01f ? "F" : w.center.z <= rear + 0.01f ? "R" : "M";
  return std::string("Wheel") + axle + (w.center.x < 0 ? "L" : "R");
}

}  // namespace

VehicleDrive* BuildVehicle(engine::SceneObject* root, const VehicleTuning& tuning) {
  if (!root) {
    engine::Log::Error("BuildVehicle needs an object");
    return nullptr;
  }
  if (root->GetComponent<VehicleDrive>()) {
    engine::Log::Error("\"" + root->name() + "\" is already a vehicle");
    return nullptr;
  }
  // A body already on the object is reused, with its mass, damping and interpolation overwritten.
  auto* body = root->GetComponent<engine::Rigidbody>();
  if (!body) body = root->AddComponent<engine::Rigidbody>();
  body->setMass(tuning.mass);
  body->setCenterOfMass(tuning.centerOfMass);
  body->setLinearDamping(tuning.linearDamping);
  body->setAngularDamping(tuning.angularDamping);
  body->setInterpolation(engine::RigidbodyInterpolation::Interpolate);

  engine::SceneObject* chassis = engine::CreateObject("Chassis", root);
  chassis->SetSiblingIndex(0);
  for (const BodyBox& box : tuning.body) {
    auto* collider = chassis->AddComponent<engine::BoxCollider>();
    collider->setCenter(box.center);
    collider->setSize(box.size);
  }
  engine::SceneObject* wheels = engine::CreateObject("Wheels", chassis);
  auto* drive = root->AddComponent<VehicleDrive>(tuning);
  for (size_t i = 0; i < tuning.wheels.size(); ++i) {
    engine::SceneObject* wheel = engine::CreateObject(WheelName(tuning, i), wheels);
    wheel->transform().setLocalPosition(tuning.wheels[i].center);
    // The index must match tuning.wheels, which the drive was given too.
    drive->SetWheelObject(static_cast<int>(i), wheel);
  }
  return drive;
}

}  // namespace vehicle
