#pragma once
// The driver's side of a vehicle without the physics: turns the input of one step into wheel
// commands (drive force, brake force, grip, steering angle) from the tuning and the current
// speed. Throttle drives forward; brake slows a forward-moving vehicle and, once it stands,
// drives it backwards; with no input the vehicle coasts and is held by its brakes at rest.
#include <vector>

#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vehicle {

struct WheelCommand {
  float engineForce = 0;  // newtons along the wheel, negative backwards
  float brakeForce = 0;   // newtons
  float frictionSlip = 0;
};

class DriveModel {
 public:
  // Below this speed (m/s) a vehicle asked for nothing is held by its brakes.
  static constexpr float kHoldSpeed = 0.3f;
  // Above this forward speed the brake input brakes; below it, it reverses.
  static constexpr float kReverseSwitchSpeed = 0.6f;
  // Below this speed (m/s) with no pedal pressed the brakes stop the vehicle, with this share
  // of their full force.
  static constexpr float kStopAssistSpeed = 2.5f;
  static constexpr float kStopAssistShare = 0.6f;

  explicit DriveModel(const VehicleTuning& tuning);

  // One step. Without `acceptsInput` (engine off, control forbidden, controller disabled) the
  // input is ignored and the vehicle rolls to a stop.
  void Step(const VehicleInput& input, bool acceptsInput, float forwardSpeed, float dt);

  const std::vector<WheelCommand>& wheels() const { return wheels_; }
  float steerAngle() const { return steerAngle_; }  // degrees, + right
  // Largest steering angle at this speed (degrees).
  float SteerLimit(float speed) const;
  // The vehicle stands and its brakes hold it (also against a slope).
  bool holding() const { return holding_; }
  bool reversing() const { return reversing_; }
  // What was acted on in the last step (zero while input is ignored).
  const VehicleInput& appliedInput() const { return applied_; }
  void ResetSteering() { steerAngle_ = 0; }

 private:
  static float ForceCurve(float speed, float topSpeed);

  const VehicleTuning& tuning_;
  std::vector<WheelCommand> wheels_;
  float steerAngle_ = 0;
  bool holding_ = false;
  bool reversing_ = false;
  VehicleInput applied_;
};

}  // namespace vehicle
