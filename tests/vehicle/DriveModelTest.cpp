// The driver's side of a vehicle: pedals, reversing, holding, handbrake and steering limits.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/vehicle/VehicleTuning.h"
#include "vehicle/DriveModel.h"

namespace vehicle {
namespace {

constexpr float kDt = 0.02f;

// Adds up the signed force over the wheels, so a test need not know which wheels are driven, and
// reverse drive comes out negative.
float TotalDrive(const DriveModel& m) {
  float sum = 0;
  for (auto& w : m.wheels()) sum += w.engineForce;
  return sum;
}
float TotalBrake(const DriveModel& m) {
  float sum = 0;
  for (auto& w : m.wheels()) sum += w.brakeForce;
  return sum;
}

TEST(DriveModel, PedalsDependOnDirectionOfTravel) {
  const VehicleTuning& t = CarTuning(1);
  struct Case {
    const char* what;
    VehicleInput input;
    float speed;
    int drive;  // sign of the drive force
    // Braking means that some brake force is applied, for whatever cause: coasting and holding
    // count as well as the pedal.
    bool braking, holding, reversing;
  };
  const Case cases[] = {
      {"throttle from rest drives forward", {1, 0, 0, false}, 0, +1, false, false, false},
      {"throttle at top speed gives nothing",
       {1, 0, 0, false},
       t.topSpeed + 1,
       0,
       false,
       false,
       false},
      {"brake while rolling forward brakes", {0, 1, 0, false}, 10, 0, true, false, false},
      {"brake at a stop reverses", {0, 1, 0, false}, 0, -1, false, false, true},
      {"throttle while rolling backwards brakes", {1, 0, 0, false}, -3, 0, true, false, false},
      {"no input coasts", {0, 0, 0, false}, 10, 0, true, false, false},
      {"no input at rest holds", {0, 0, 0, false}, 0.1f, 0, true, true, false},
      {"both pedals at rest hold", {1, 1, 0, false}, 0, 0, true, true, false},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh model, so steering or holding left by one case cannot affect the
    // next.
    DriveModel m(t);
    m.Step(c.input, true, c.speed, kDt);
    const float drive = TotalDrive(m);
    // The difference of the two comparisons is the sign of the force: 1, 0 or -1.
    EXPECT_EQ(c.drive, (drive > 0) - (drive < 0)) << c.what;
    EXPECT_EQ(c.braking, TotalBrake(m) > 0) << c.what;
    EXPECT_EQ(c.holding, m.holding()) << c.what;
    EXPECT_EQ(c.reversing, m.reversing()) << c.what;
  }
}

TEST(DriveModel, IgnoredInputRollsToAStopAndCentresTheWheels) {
  const VehicleTuning& t = CarTuning(0);
  DriveModel m(t);
  for (int i = 0; i < 50; ++i) m.Step({1, 0, 1, false}, true, 5, kDt);
  ASSERT_GT(m.steerAngle(), 5);
  // The caller still passes full throttle and right lock, but the false flag makes the model
  // ignore them. One second (50 steps of 0.02 s) must be enough to bring the wheels exactly
  // straight.
  for (int i = 0; i < 50; ++i) m.Step({1, 0, 1, false}, false, 5, kDt);
  EXPECT_EQ(0, TotalDrive(m));
  // The brake forces of all wheels together give the engine-off deceleration: force is mass times
  // deceleration.
  EXPECT_NEAR(t.mass * t.engineOffDeceleration, TotalBrake(m), 1);
  EXPECT_EQ(0, m.steerAngle());
  EXPECT_EQ(VehicleInput{}, m.appliedInput());
}

TEST(DriveModel, SteeringIsRateLimitedAndNarrowsWithSpeed) {
  const VehicleTuning& t = CarTuning(2);
  DriveModel m(t);
  m.Step({0, 0, 1, false}, true, 0, kDt);
  // From straight ahead, one step may turn the wheels by no more than the rate times the step,
  // although full lock is asked for.
  EXPECT_NEAR(t.steerRate * kDt, m.steerAngle(), 1e-4);
  for (int i = 0; i < 100; ++i) m.Step({0, 0, -1, false}, true, 0, kDt);
  EXPECT_NEAR(-t.maxSteerLowSpeed, m.steerAngle(), 1e-4);
  EXPECT_NEAR(t.maxSteerHighSpeed, m.SteerLimit(t.steerFadeSpeed * 2), 1e-4);
  float last = m.SteerLimit(0);
  // Below the fade speed the limit must fall strictly with each 1 m/s. The loop ends there because
  // the limit need not fall any further, as the check at twice that speed shows.
  for (float v = 1; v < t.steerFadeSpeed; v += 1) {
    EXPECT_LT(m.SteerLimit(v), last);
    last = m.SteerLimit(v);
  }
}

TEST(DriveModel, HandbrakeLocksItsWheelsAndTakesTheirDrive) {
  const VehicleTuning& t = TruckTuning(2);  // rear-wheel drive, handbrake on the rear wheels
  DriveModel m(t);
  m.Step({1, 0, 0, true}, true, 8, kDt);
  for (size_t i = 0; i < t.wheels.size(); ++i) {
    const WheelCommand& w = m.wheels()[i];
    if (!t.wheels[i].handbrake) continue;
    EXPECT_EQ(0, w.engineForce);
    EXPECT_GT(w.brakeForce, 0);
    // Less grip than the tuning gives lets the locked wheels slide.
    EXPECT_LT(w.frictionSlip, t.frictionSlip);
  }
}

TEST(VehicleTunings, TrucksImproveWithPriceAndCarsAreNimbler) {
  for (int id = 1; id < kTruckTuningCount; ++id) {
    const VehicleTuning& a = TruckTuning(id - 1);
    const VehicleTuning& b = TruckTuning(id);
    EXPECT_GT(b.topSpeed, a.topSpeed) << id;
    // Force is compared per unit of mass, so a heavier truck gains nothing from a bigger engine
    // that only makes up for its weight.
    EXPECT_GT(b.maxEngineForce / b.mass, a.maxEngineForce / a.mass) << id;
    EXPECT_GT(b.frictionSlip, a.frictionSlip) << id;
  }
  for (int id = 0; id < kTruckTuningCount; ++id) {
    const VehicleTuning& t = TruckTuning(id);
    EXPECT_EQ(VehicleKind::Truck, t.kind);
    EXPECT_TRUE(t.wheels.size() == 4 || t.wheels.size() == 6);
    // Each wheel must carry its share of the weight with room for bumps.
    EXPECT_GT(t.maxSuspensionForce, 3 * t.mass * 9.81f / t.wheels.size()) << id;
    // Every car is held against every truck, so even the weakest car has to beat the best truck on
    // each count.
    for (int car = 0; car < kCarTuningCount; ++car) {
      const VehicleTuning& c = CarTuning(car);
      EXPECT_LT(c.mass * 3, t.mass);
      EXPECT_GT(c.topSpeed, t.topSpeed);
      EXPECT_GT(c.maxEngineForce / c.mass, t.maxEngineForce / t.mass);
      EXPECT_GT(c.steerRate, t.steerRate);
    }
  }
  // These are exact figures on purpose: the follow camera tests also expect 11 and 3.2 for the
  // first truck, so a change here has to be made there too.
  EXPECT_EQ(6, CarTuning(0).cameraDistance);
  EXPECT_EQ(2, CarTuning(0).cameraHeight);
  EXPECT_EQ(11, TruckTuning(0).cameraDistance);
  EXPECT_FLOAT_EQ(3.2f, TruckTuning(0).cameraHeight);
}

TEST(VehicleTunings, UnknownIdIsReportedAndTheNearestUsed) {
  // The errors below are expected, so they are kept off the console; the capture still records
  // them.
  engine::Log::SetConsoleEnabled(false);
  const uint64_t from = engine::Log::Capture().NextSeq();
  // An id past the end falls back to the last truck, 3, and a negative one to the first car, 0,
  // with one log line for each.
  EXPECT_EQ(3, TruckTuning(7).id);
  EXPECT_EQ(0, CarTuning(-1).id);
  const auto lines = engine::Log::Capture().Since(from).lines;
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(engine::LogLevel::Error, lines[0].level);
}

}  // namespace
}  // namespace vehicle
