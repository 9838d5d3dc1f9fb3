// The handling tables of the player's trucks and of the transported cars.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vehicle {

using engine::Vec3;

float VehicleTuning::wheelBase() const {
  if (wheels.empty()) return 0;
  auto [lo, hi] = std::minmax_element(wheels.begin(), wheels.end(),
                                      [](auto& a, auto& b) { return a.center.z < b.center.z; });
  return hi->center.z - lo->center.z;
}

namespace {

// A left and right wheel at distance z along the vehicle.
void AddAxle(VehicleTuning& t, float z, float halfTrack, float radius, float width, bool steered,
             bool driven, bool handbrake) {
  for (float side : {-1.0f, 1.0f})
    t.wheels.push_back(
        {Vec3(side * halfTrack, radius, z), radius, width, steered, driven, handbrake});
}

struct CarShape {
  const char* name;
  float mass, wheelRadius, halfTrack, frontZ, rearZ;
  Vec3 chassisSize, cabinSize;
  float cabinZ;  // where the cabin sits (the look); the collider is one box over both
  float engineForce, topSpeed, grip, maxSteer, comHeight;
};

VehicleTuning MakeCar(int id, const CarShape& s) {
  VehicleTuning t;
  t.kind = VehicleKind::Car;
  t.id = id;
  t.name = s.name;
  t.mass = s.mass;
  t.centerOfMass = Vec3(0, s.comHeight, 0.5f * (s.frontZ + s.rearZ) + 0.1f);
  // One box for body and cabin: switching the car's first box collider off while it rides on
  // the truck must leave it nothing that touches the truck or the markers on the way.
  const float bottom = s.wheelRadius;  // ground clearance
  const float height = s.chassisSize.y + s.cabinSize.y;
  t.body.push_back(
      {Vec3(0, bottom + 0.5f * height, 0.05f), Vec3(s.chassisSize.x, height, s.chassisSize.z)});
  AddAxle(t, s.frontZ, s.halfTrack, s.wheelRadius, 0.22f, true, true, false);
  AddAxle(t, s.rearZ, s.halfTrack, s.wheelRadius, 0.22f, false, false, true);
  t.suspensionRestLength = 0.3f;
  t.suspensionStiffness = 30;
  t.dampingCompression = 2.8f;  // about 0.5 and 0.65 of critical damping at 4 wheels
  t.dampingRelaxation = 3.6f;
  t.maxSuspensionTravel = 0.22f;
  t.maxSuspensionForce = 8.0f * s.mass * 9.81f / 4.0f;
  t.frictionSlip = s.grip;
  t.rollInfluence = 0.1f;
  t.maxEngineForce = s.engineForce;
  t.topSpeed = s.topSpeed;
  t.maxReverseForce = 0.65f * s.engineForce;
  t.reverseTopSpeed = 7;
  t.maxBrakeForce = 0.95f * s.mass * 9.81f;
  t.handbrakeForce = 0.6f * s.mass * 9.81f;
  t.maxSteerLowSpeed = s.maxSteer;
  t.maxSteerHighSpeed = 8;
  t.steerFadeSpeed = 24;
  t.steerRate = 150;
  t.cameraDistance = 6;
  t.cameraHeight = 2;
  return t;
}

std::array<VehicleTuning, kCarTuningCount> MakeCars() {
  // name, mass, wheel radius, half track, front z, rear z, chassis, cabin, cabin z,
  // engine force, top speed, grip, max steer, centre of mass height
  const CarShape shapes[kCarTuningCount] = {
      {"compact",
       1050,
       0.31f,
       0.74f,
       1.22f,
       -1.22f,
       {1.66f, 0.58f, 3.8f},
       {1.46f, 0.5f, 1.9f},
       -0.2f,
       4300,
       30,
       1.4f,
       37,
       0.42f},
      {"sedan",
       1250,
       0.32f,
       0.78f,
       1.4f,
       -1.35f,
       {1.76f, 0.58f, 4.5f},
       {1.56f, 0.5f, 2.2f},
       -0.3f,
       5300,
       33,
       1.45f,
       35,
       0.44f},
      {"coupe",
       1150,
       0.32f,
       0.8f,
       1.35f,
       -1.3f,
       {1.8f, 0.52f, 4.3f},
       {1.5f, 0.44f, 1.8f},
       -0.35f,
       6000,
       37,
       1.55f,
       34,
       0.4f},
      {"suv",
       1600,
       0.37f,
       0.82f,
       1.45f,
       -1.4f,
       {1.86f, 0.7f, 4.6f},
       {1.66f, 0.6f, 2.6f},
       -0.3f,
       6600,
       31,
       1.4f,
       34,
       0.55f},
      {"pickup",
       1750,
       0.37f,
       0.84f,
       1.65f,
       -1.5f,
       {1.9f, 0.66f, 5.2f},
       {1.7f, 0.62f, 1.7f},
       0.6f,
       7400,
       30,
       1.4f,
       33,
       0.55f},
  };
  std::array<VehicleTuning, kCarTuningCount> cars;
  for (int i = 0; i < kCarTuningCount; ++i) cars[i] = MakeCar(i, shapes[i]);
  return cars;
}

struct TruckGrade {
  float mass, engineForce, topSpeed, grip;
  bool sixWheels;
};

VehicleTuning MakeTruck(int id, const TruckGrade& g) {
  VehicleTuning t;
  t.kind = VehicleKind::Truck;
  t.id = id;
  t.name = "truck" + std::to_string(id);
  t.mass = g.mass;
  t.centerOfMass = Vec3(0, 0.95f, 0.6f);
  const float radius = 0.52f;
  // Frame and deck first (the car rides on its top face, 1.2 m up), then the cab.
  t.body.push_back({Vec3(0, 0.95f, 0), Vec3(2.3f, 0.5f, 9.6f)});
  t.body.push_back({Vec3(0, 2.15f, 3.85f), Vec3(2.4f, 1.9f, 1.9f)});
  AddAxle(t, 3.5f, 1.0f, radius, 0.36f, true, false, false);
  if (g.sixWheels) {
    AddAxle(t, -2.2f, 1.0f, radius, 0.36f, false, true, true);
    AddAxle(t, -3.45f, 1.0f, radius, 0.36f, false, true, true);
  } else {
    AddAxle(t, -2.7f, 1.0f, radius, 0.36f, false, true, true);
  }
  const float n = static_cast<float>(t.wheels.size());
  t.suspensionRestLength = 0.35f;
  t.suspensionStiffness = g.sixWheels ? 18.0f : 24.0f;
  const float critical = 2.0f * std::sqrt(t.suspensionStiffness / n);
  t.dampingCompression = 0.5f * critical;
  t.dampingRelaxation = 0.65f * critical;
  t.maxSuspensionTravel = 0.25f;
  // Far above Bullet's default of 6000 N: a wheel carries a quarter to a sixth of 10 t.
  t.maxSuspensionForce = 6.0f * g.mass * 9.81f / n;
  t.frictionSlip = g.grip;
  t.rollInfluence = 0.05f;
  t.maxEngineForce = g.engineForce;
  t.topSpeed = g.topSpeed;
  t.maxReverseForce = 0.6f * g.engineForce;
  t.reverseTopSpeed = 5;
  t.maxBrakeForce = 0.75f * g.mass * 9.81f;
  t.handbrakeForce = 0.45f * g.mass * 9.81f;
  t.coastDeceleration = 0.5f;
  t.engineOffDeceleration = 1.2f;
  t.maxSteerLowSpeed = 32;
  t.maxSteerHighSpeed = 7;
  t.steerFadeSpeed = 16;
  t.steerRate = 90;
  t.linearDamping = 0.02f;
  t.angularDamping = 0.4f;
  t.cameraDistance = 11;
  t.cameraHeight = 3.2f;
  return t;
}

std::array<VehicleTuning, kTruckTuningCount> MakeTrucks() {
  // Each grade is quicker, faster and grips better than the one before.
  const TruckGrade grades[kTruckTuningCount] = {
      {10000, 24000, 17.0f, 1.15f, false},
      {9800, 28000, 19.0f, 1.22f, true},
      {9600, 32500, 21.0f, 1.3f, true},
      {9400, 35500, 23.5f, 1.38f, true},
  };
  std::array<VehicleTuning, kTruckTuningCount> trucks;
  for (int i = 0; i < kTruckTuningCount; ++i) trucks[i] = MakeTruck(i, grades[i]);
  return trucks;
}

template <size_t N>
const VehicleTuning& Pick(const std::array<VehicleTuning, N>& table, int id, const char* what) {
  if (id < 0 || id >= static_cast<int>(N)) {
    engine::Log::Error(std::string("No ") + what + " tuning " + std::to_string(id) +
                       "; using the nearest one");
    id = std::clamp(id, 0, static_cast<int>(N) - 1);
  }
  return table[static_cast<size_t>(id)];
}

}  // namespace

const VehicleTuning& TruckTuning(int id) {
  static const auto trucks = MakeTrucks();  // constant data, built once
  return Pick(trucks, id, "truck");
}

const VehicleTuning& CarTuning(int id) {
  static const auto cars = MakeCars();
  return Pick(cars, id, "car");
}

}  // namespace vehicle
