#pragma once
// Handling data of one vehicle model: body, wheels, suspension, drive, brakes, steering and the
// follow camera's placement. The tables hold the player's trucks (ids 0 to 3, better with
// price) and the transported cars (ids 0 to 4). Lengths in metres, forces in newtons, speeds in
// metres per second, angles in degrees. Local frame: +Z forward, +Y up, +X right, origin on the
// ground between the wheels when the vehicle stands at rest.
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace vehicle {

enum class VehicleKind { Car, Truck };

struct WheelSpec {
  engine::Vec3 center;  // wheel centre at rest, in the vehicle's local frame
  float radius = 0.33f;
  float width = 0.22f;
  bool steered = false;
  bool driven = false;
  bool handbrake = false;  // gripped by the handbrake
};

// One solid box of the chassis collider. The first box is the main one (the box that is
// switched off while a car rides on the truck).
struct BodyBox {
  engine::Vec3 center;
  engine::Vec3 size;  // full edge lengths
};

struct VehicleTuning {
  VehicleKind kind = VehicleKind::Car;
  int id = 0;
  std::string name;

  float mass = 1200;
  engine::Vec3 centerOfMass{0, 0.45f, 0};
  std::vector<BodyBox> body;
  std::vector<WheelSpec> wheels;

  // Suspension (Bullet's raycast wheel model: stiffness and damping are per unit of mass).
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30;
  float dampingCompression = 1.6f;
  float dampingRelaxation = 2.6f;
  float maxSuspensionTravel = 0.25f;
  float maxSuspensionForce = 20000;  // per wheel
  float frictionSlip = 1.4f;         // tyre grip, about the friction coefficient
  float rollInfluence = 0.1f;        // share of the wheel forces' roll moment (0 = none)

  // Drive and brakes
  float maxEngineForce = 5000;  // at the driven wheels, all together
  float topSpeed = 30;
  float maxReverseForce = 3000;
  float reverseTopSpeed = 7;
  float maxBrakeForce = 12000;         // all wheels together
  float handbrakeForce = 9000;         // handbrake wheels together
  float handbrakeGrip = 0.55f;         // share of frictionSlip left on locked handbrake wheels
  float coastDeceleration = 0.4f;      // engine braking and rolling resistance, m/s^2
  float engineOffDeceleration = 1.2f;  // no drive: rolls to a stop at this rate, m/s^2

  // Steering: the limit fades from the low-speed to the high-speed angle up to steerFadeSpeed.
  float maxSteerLowSpeed = 35;
  float maxSteerHighSpeed = 8;
  float steerFadeSpeed = 25;
  float steerRate = 140;  // degrees per second the wheels turn towards the wanted angle

  float linearDamping = 0.02f;
  float angularDamping = 0.3f;

  // Follow camera behind this vehicle
  float cameraDistance = 6;
  float cameraHeight = 2;

  float wheelBase() const;  // distance between the front- and rearmost axles
};

inline constexpr int kTruckTuningCount = 4;
inline constexpr int kCarTuningCount = 5;

// The tuning of a truck (0..3) or car (0..4). An id out of range is reported and the nearest
// valid tuning is returned.
const VehicleTuning& TruckTuning(int id);
const VehicleTuning& CarTuning(int id);

}  // namespace vehicle
