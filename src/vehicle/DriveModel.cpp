#include "vehicle/DriveModel.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kPressed = 0.01f;
}

DriveModel::DriveModel(const VehicleTuning& tuning)
    : tuning_(tuning), wheels_(tuning.wheels.size()) {}

float DriveModel::ForceCurve(float speed, float topSpeed) {
  // Full force up to three quarters of top speed, then fading to nothing at top speed.
  if (topSpeed <= 0) return 0;
  return std::clamp((topSpeed - speed) / (0.25f * topSpeed), 0.0f, 1.0f);
}

float DriveModel::SteerLimit(float speed) const {
  const float fade = tuning_.steerFadeSpeed > 0
                         ? std::clamp(std::fabs(speed) / tuning_.steerFadeSpeed, 0.0f, 1.0f)
                         : 1.0f;
  const float smooth = fade * fade * (3 - 2 * fade);
  return tuning_.maxSteerLowSpeed + (tuning_.maxSteerHighSpeed - tuning_.maxSteerLowSpeed) * smooth;
}

void DriveModel::Step(const VehicleInput& raw, bool acceptsInput, float v, float dt) {
  const VehicleInput in = acceptsInput ? raw.Clamped() : VehicleInput{};
  applied_ = in;
  const bool forward = in.throttle > kPressed;
  const bool back = in.brake > kPressed;

  float drive = 0;  // all driven wheels together, signed
  float brake = 0;  // all wheels together
  reversing_ = false;
  if (!acceptsInput) {
    brake = tuning_.mass * tuning_.engineOffDeceleration;
  } else if (back && v > kReverseSwitchSpeed) {
    brake = in.brake * tuning_.maxBrakeForce;
  } else if (back && !forward) {
    reversing_ = true;
    drive = -in.brake * tuning_.maxReverseForce * ForceCurve(-v, tuning_.reverseTopSpeed);
  } else if (forward && !back && v < -kReverseSwitchSpeed) {
    brake = in.throttle * tuning_.maxBrakeForce;
  } else if (forward && !back) {
    drive = in.throttle * tuning_.maxEngineForce * ForceCurve(v, tuning_.topSpeed);
  } else if (!forward && !back) {
    brake = tuning_.mass * tuning_.coastDeceleration;
  }
  // With the pedals let go at walking pace the brakes bring the vehicle to a stand, so it
  // does not roll away down a slope.
  if (drive == 0 && (!acceptsInput || (!forward && !back)) && std::fabs(v) < kStopAssistSpeed)
    brake = std::max(brake, kStopAssistShare * tuning_.maxBrakeForce);
  // Both pedals at once, or nothing asked: standing still means being held.
  holding_ = drive == 0 && std::fabs(v) < kHoldSpeed;
  if (holding_) brake = tuning_.maxBrakeForce;

  const size_t n = wheels_.size();
  const int handbrakeWheels =
      static_cast<int>(std::count_if(tuning_.wheels.begin(), tuning_.wheels.end(),
                                     [](const WheelSpec& w) { return w.handbrake; }));
  int pushing = 0;
  for (size_t i = 0; i < n; ++i)
    pushing += tuning_.wheels[i].driven && !(in.handbrake && tuning_.wheels[i].handbrake);
  for (size_t i = 0; i < n; ++i) {
    const WheelSpec& wheel = tuning_.wheels[i];
    WheelCommand& c = wheels_[i];
    const bool locked = in.handbrake && wheel.handbrake;
    c.engineForce = wheel.driven && !locked && pushing > 0 ? drive / pushing : 0;
    c.brakeForce = n ? brake / n : 0;
    c.frictionSlip = tuning_.frictionSlip;
    if (locked) {
      c.brakeForce = std::max(c.brakeForce, tuning_.handbrakeForce / handbrakeWheels);
      c.frictionSlip = tuning_.frictionSlip * tuning_.handbrakeGrip;
    }
  }

  const float target = in.steer * SteerLimit(v);
  const float maxTurn = tuning_.steerRate * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -maxTurn, maxTurn);
}

}  // namespace vehicle
