// The raycast vehicle on Bullet: engine, control flags, steering sense, brakes, kinematic hold
// and release, riding on the truck, and handling limits.
#include <gtest/gtest.h>

#include "VehicleWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/Render.h"

namespace vehicle::testing {
namespace {

// The fields in order are drive, brake, steer and a flag. The second also backs the vehicle up
// once it is standing, and steer runs from -1 for left to 1 for right.
const VehicleInput kThrottle{1, 0, 0, false};
const VehicleInput kIdle{};

class VehicleDriveTest : public VehicleWorld {};

TEST_F(VehicleDriveTest, InputIsIgnoredUnlessEngineRunsControlIsAllowedAndControllerEnabled) {
  Ground();
  struct Case {
    const char* what;
    bool engine, control, controller;
  };
  const Case cases[] = {{"engine off", false, true, true},
                        {"control forbidden", true, false, true},
                        {"controller disabled", true, true, false}};
  for (const Case& c : cases) {
    // Spawned undriven, so the engine and control flags come from the case alone; in each case
    // exactly one of the three conditions is missing.
    VehicleDrive* v = Spawn(CarTuning(1), {0, 0, 0}, 0, false);
    Drive(kIdle, 1);  // settle on the wheels
    if (c.engine) v->StartEngine();
    v->SetCanControl(c.control);
    v->SetControllerEnabled(c.controller);
    // Taken after settling, so the drop onto the suspension does not count towards the 2 cm
    // allowed below.
    const Vec3 start = Pos(v);
    Drive({1, 0, 1, false}, 3);
    EXPECT_LT(glm::distance(start, Pos(v)), 0.02f) << c.what;
    // The position alone could hide an input that was accepted but had little effect; this demands
    // that it was replaced by the neutral one.
    EXPECT_EQ(VehicleInput{}, v->appliedInput()) << c.what;
    engine::Destroy(v->gameObject());
    // Gives the removal a frame to take effect before the next case spawns on the same spot.
    Steps(1);
  }
}

TEST_F(VehicleDriveTest, EngineStartsOnceAndAcceleratesForward) {
  Ground();
  VehicleDrive* v = Spawn(CarTuning(1), {0, 0, 0}, 90, false);  // facing +X
  EXPECT_FALSE(v->isEngineRunning());
  v->StartEngine();
  // The repeated call must leave the engine running, not toggle it off.
  v->StartEngine();
  EXPECT_TRUE(v->isEngineRunning());
  v->SetCanControl(true);
  Drive(kIdle, 0.5f);
  Drive(kThrottle, 4);
  EXPECT_GT(v->speed(), 10);
  EXPECT_GT(Pos(v).x, 15);
  // With no steering the car must keep its line along X, so sideways drift over the whole run
  // stays under half a metre.
  EXPECT_NEAR(0, Pos(v).z, 0.5f);
  v->KillEngine();
  EXPECT_FALSE(v->isEngineRunning());
}

TEST_F(VehicleDriveTest, SteersTheRightWayRoundForwardAndBackward) {
  Ground();
  struct Case {
    const char* what;
    VehicleInput input;
    float sign;  // expected sign of the heading change (+ = turned right, towards +X)
  };
  // Backing up with the wheels turned right swings the nose to the left, hence the negative sign
  // in the last case.
  const Case cases[] = {{"right", {0.6f, 0, 1, false}, +1},
                        {"left", {0.6f, 0, -1, false}, -1},
                        {"reversing right", {0, 0.8f, 1, false}, -1}};
  for (const Case& c : cases) {
    VehicleDrive* v = Spawn(CarTuning(0));
    Drive(kIdle, 0.5f);
    Drive(c.input, 2.5f);
    // Multiplying by the expected sign lets one bound serve both directions: a heading of -35 with
    // sign -1 gives 35, which passes. The heading wraps at 180 degrees, so the drive must stay
    // shorter than half a turn.
    EXPECT_GT(c.sign * HeadingDegrees(*v->gameObject()), 20) << c.what;
    // The wheel angle follows the steering input even in reverse; only the resulting turn of the
    // car changes sign.
    if (c.input.steer > 0) {
      EXPECT_GT(v->steerAngle(), 0) << c.what;
    }
    engine::Destroy(v->gameObject());
    Steps(1);
  }
}

TEST_F(VehicleDriveTest, BrakesToAStopAndStaysThere) {
  Ground();
  VehicleDrive* v = Spawn(TruckTuning(0));
  Drive(kThrottle, 6);
  ASSERT_GT(v->speed(), 10);
  VehicleControls::SetOverride({0, 1, 0, false});
  int steps = 0;
  // The cap of 500 steps is 10 s, so a vehicle that never stops ends the loop and fails the 3 s
  // bound instead of hanging the test.
  while (v->speed() > 0.3f && steps < 500) {
    Steps(1);
    ++steps;
  }
  EXPECT_LT(steps * kStep, 3.0f);  // about 0.75 g from 10+ m/s
  // The loop ends at up to 0.3 m/s, so the remaining creep gets a second to die out before the
  // reference position is taken.
  Drive(kIdle, 1);
  const Vec3 stopped = Pos(v);
  Drive(kIdle, 2);
  EXPECT_TRUE(v->holding());
  EXPECT_LT(glm::distance(stopped, Pos(v)), 0.02f);
}

TEST_F(VehicleDriveTest, KilledEngineRollsToAStop) {
  Ground();
  VehicleDrive* v = Spawn(CarTuning(2));
  Drive(kThrottle, 3);
  v->KillEngine();
  // The throttle stays pressed on purpose: with the engine killed it must no longer push the car,
  // which has 12 s to lose its speed.
  Drive(kThrottle, 12);
  EXPECT_LT(std::fabs(v->speed()), 0.05f);
}

TEST_F(VehicleDriveTest, KinematicHoldKeepsThePoseExactlyAndReleaseDoesNotJump) {
  Ground();
  VehicleDrive* v = Spawn(CarTuning(3));
  Drive(kThrottle, 2);
  Drive({0, 1, 0, false}, 2);
  // The car has to be at rest before the hold, otherwise leftover motion could blur the drift
  // measured after the release.
  Drive(kIdle, 3);
  engine::Rigidbody* body = Body(v);
  body->setIsKinematic(true);
  const Vec3 held = Pos(v);
  const Quat heldRotation = v->transform().rotation();
  Drive({1, 0, 1, false}, 3);  // the player keeps pressing: nothing moves
  // Compared exactly, with no tolerance, so even a tiny change of the held pose fails.
  EXPECT_EQ(held, Pos(v));
  EXPECT_EQ(heldRotation, v->transform().rotation());
  body->setIsKinematic(false);
  // Full throttle is still in the override from the last drive; it must be cleared before the
  // first step after the release, or the car would pull away.
  VehicleControls::SetOverride(kIdle);
  float farthest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // Tracks the largest distance over 2 s, so a jump that settles back into place is still
    // caught.
    farthest = std::max(farthest, glm::distance(held, Pos(v)));
  }
  EXPECT_LT(farthest, 0.003f);
  Drive(kThrottle, 2);
  EXPECT_GT(v->speed(), 5);  // drives again after the release
}

TEST_F(VehicleDriveTest, KinematicCarKeepsItsSeatOnTheMovingTruck) {
  Ground(1500);
  // As the game carries it (its box switched off, resting on its wheels), and with its box
  // left on and sunk into the deck: a kinematic rider must not push the truck about either.
  for (bool boxOn : {false, true}) {
    VehicleDrive* truck = Spawn(TruckTuning(1));
    // The input override is shared by all vehicles, so the car is spawned undriven and only the
    // truck answers to it.
    VehicleDrive* car = Spawn(CarTuning(4), {0, boxOn ? 0.75f : 1.2f, -1.2f}, 0, false);
    SceneObject* carObject = car->gameObject();
    Body(car)->setIsKinematic(true);
    carObject->GetComponentInChildren<engine::BoxCollider>()->setEnabled(boxOn);
    carObject->SetParent(truck->gameObject(), true);
    // Read after parenting, so the seat is relative to the truck and should stay constant however
    // the truck moves.
    const Vec3 seat = carObject->transform().localPosition();
    const Quat seatRotation = carObject->transform().localRotation();
    float lowestUp = 1, travelled = 0;
    Vec3 last = Pos(truck);
    for (int i = 0; i < 6; ++i) {  // 30 s: straight runs, turns both ways, braking
      Drive(kThrottle, 2.5f);
      // Even rounds turn left and odd ones right.
      Drive({0.7f, 0, i % 2 ? 0.6f : -0.6f, false}, 2);
      Drive({0, 0.6f, 0, false}, 0.5f);
      // Adds straight-line distances between round ends, which can only understate the path
      // driven; 150 m in 30 s shows the rider does not stall the truck.
      travelled += glm::distance(last, Pos(truck));
      last = Pos(truck);
      lowestUp = std::min(lowestUp, Up(truck));
      ASSERT_LT(glm::distance(seat, carObject->transform().localPosition()), 1e-4f) << i;
    }
    EXPECT_GT(travelled, 150) << boxOn;
    EXPECT_GT(lowestUp, 0.95f) << boxOn;
    // A quaternion and its negative describe the same rotation, so the absolute dot product is 1
    // when nothing has turned.
    EXPECT_NEAR(1, std::fabs(glm::dot(seatRotation, carObject->transform().localRotation())), 1e-5);
    // Checks that the car's world position also follows the truck, not just its stored local one.
    const Vec3 world = truck->transform().TransformPoint(seat);
    EXPECT_LT(glm::distance(world, car->transform().position()), 1e-3f);
    engine::Destroy(truck->gameObject());
    Steps(1);
  }
}

TEST_F(VehicleDriveTest, NoFlippingAtSpeedOnFullLock) {
  Ground(2000);
  std::vector<const VehicleTuning*> all;
  for (int i = 0; i < kTruckTuningCount; ++i) all.push_back(&TruckTuning(i));
  for (int i = 0; i < kCarTuningCount; ++i) all.push_back(&CarTuning(i));
  for (const VehicleTuning* t : all) {
    VehicleDrive* v = Spawn(*t);
    Drive(kThrottle, 7);
    const float speed = v->speed();
    float lowestUp = 1;
    VehicleControls::SetOverride({1, 0, 1, false});
    for (int i = 0; i < 200; ++i) {
      Steps(1);
      // Sampled on every step because a vehicle could tip and fall back within the 4 s; the limit
      // of 0.85 is a lean of about 32 degrees.
      lowestUp = std::min(lowestUp, Up(v));
    }
    Drive({0, 1, -1, false}, 2);  // hard braking while turning the other way
    lowestUp = std::min(lowestUp, Up(v));
    EXPECT_GT(lowestUp, 0.85f) << t->name << " at " << speed << " m/s";
    engine::Destroy(v->gameObject());
    Steps(1);
  }
}

TEST_F(VehicleDriveTest, StandsStillOnASlopeUphillAndAcross) {
  const float slope = 12;  // degrees
  StaticBox("Slope", {0, -0.5f, 0}, {200, 1, 200},
            glm::angleAxis(glm::radians(slope), engine::kRight));  // rises towards -Z
  struct Case {
    const VehicleTuning* tuning;
    float yaw;
  };
  // Yaw 180 faces -Z, straight uphill; yaw 90 faces +X, across the slope.
  const Case cases[] = {
      {&CarTuning(0), 180}, {&CarTuning(0), 90}, {&TruckTuning(0), 180}, {&TruckTuning(3), 90}};
  for (const Case& c : cases) {
    // The vehicle spawns level, so its uphill side needs clearance: 5 m up the slope the surface
    // is already about 1.06 m higher.
    VehicleDrive* v = Spawn(*c.tuning, {0, 1.5f, 0}, c.yaw);
    Drive(kIdle, 3);
    const Vec3 rest = Pos(v);
    Drive(kIdle, 5);
    EXPECT_LT(glm::distance(rest, Pos(v)), 0.01f) << c.tuning->name << " facing " << c.yaw;
    // Stopping the engine must not let the vehicle roll, so the position is compared with the same
    // rest point as before.
    v->KillEngine();
    Drive(kIdle, 3);
    EXPECT_LT(glm::distance(rest, Pos(v)), 0.02f) << c.tuning->name << " engine off";
    engine::Destroy(v->gameObject());
    Steps(1);
  }
}

TEST_F(VehicleDriveTest, NoTunnellingThroughAThinTriggerAtTopSpeed) {
  Ground(3000);
  for (const VehicleTuning* t : {&CarTuning(2), &TruckTuning(3)}) {
    // The ground reaches from -1500 to 1500, so starting at -1000 leaves 2500 m for the 30 s
    // run-up.
    VehicleDrive* v = Spawn(*t, {0, 0, -1000});
    auto* counter = v->gameObject()->AddComponent<TriggerCounter>();
    Drive(kThrottle, 30);
    // The test only means something near top speed, where one step covers several times the 0.1 m
    // thickness of the gate.
    ASSERT_GT(v->speed(), 0.9f * t->topSpeed) << t->name;
    const float z = Pos(v).z + 5;
    // Placed only once the vehicle is at speed, with its near face 5 m ahead of the vehicle's
    // origin.
    Trigger("Gate", {0, 1.5f, z + 0.05f}, {30, 3, 0.1f});
    Drive(kThrottle, 1);
    ASSERT_GT(Pos(v).z, z + 5);
    EXPECT_GE(counter->enters, 1) << t->name;
    engine::Destroy(v->gameObject());
    Steps(1);
  }
}

TEST_F(VehicleDriveTest, CarDrivesUpAModerateRampOntoADeck) {
  Ground();
  const float slope = 14, height = 1.2f;
  const float length = height / std::tan(glm::radians(slope));
  // A thin plank from the ground up to a deck 1.2 m high, then the deck.
  const Vec3 mid(0, 0.5f * height - 0.05f, 10 + 0.5f * length);
  // The rise of 1.2 m at 14 degrees takes 4.81 m along the ground, so the plank itself is 4.81 /
  // cos 14 = 4.96 m long. The negative angle lifts its +Z end.
  StaticBox("Ramp", mid, {3, 0.1f, length / std::cos(glm::radians(slope))},
            glm::angleAxis(glm::radians(-slope), engine::kRight));
  // One metre thick and centred half a metre below the height, so its top lies level with the end
  // of the ramp.
  StaticBox("Deck", {0, height - 0.5f, 10 + length + 5}, {3, 1, 10});
  for (int id = 0; id < kCarTuningCount; ++id) {
    VehicleDrive* v = Spawn(CarTuning(id));
    Drive(kIdle, 0.5f);
    VehicleControls::SetOverride({0.6f, 0, 0, false});
    // Stops 3 m onto the 10 m deck, leaving 7 m for braking; the step cap ends the loop for a car
    // that gets stuck.
    for (int i = 0; i < 500 && Pos(v).z < 10 + length + 3; ++i) Steps(1);
    Drive({0, 1, 0, false}, 1.5f);
    EXPECT_NEAR(height, Pos(v).y, 0.1f) << CarTuning(id).name;
    // A car still standing on the ramp would show cos 14 = 0.970, so this also proves that it is
    // level on the deck.
    EXPECT_GT(Up(v), 0.98f) << CarTuning(id).name;
    engine::Destroy(v->gameObject());
    Steps(1);
  }
}

TEST_F(VehicleDriveTest, TrucksGetQuickerWithPriceAndCarsOutrunThem) {
  Ground(4000);
  auto run = [&](const VehicleTuning& t, float& toFifty, float& after) {
    VehicleDrive* v = Spawn(t);
    Drive(kIdle, 0.5f);
    VehicleControls::SetOverride(kThrottle);
    toFifty = 0;
    for (int i = 0; i < 1000; ++i) {
      Steps(1);
      // Speed is in m/s, so 50 km/h is 13.9. Zero means not reached yet, which cannot clash with a
      // real time because the first step already counts as 0.02 s.
      if (!toFifty && v->speed() > 50 / 3.6f) toFifty = (i + 1) * kStep;
    }
    after = v->speed();
    engine::Destroy(v->gameObject());
    Steps(1);
  };
  // Starting values that the first truck beats; after that each truck is measured against the one
  // before it.
  float lastTime = 1e9f, lastSpeed = 0, truckBest = 0;
  for (int id = 0; id < kTruckTuningCount; ++id) {
    float t, s;
    run(TruckTuning(id), t, s);
    EXPECT_LT(t, lastTime) << id;
    EXPECT_GT(s, lastSpeed) << id;
    lastTime = t;
    lastSpeed = s;
    truckBest = std::max(truckBest, s);
  }
  float t, s;
  run(CarTuning(0), t, s);
  // The loop leaves the last truck's time here, so the cheapest car is compared with the quickest
  // truck.
  EXPECT_LT(t, lastTime);
  EXPECT_GT(s, truckBest);
}

TEST_F(VehicleDriveTest, WheelObjectsTurnWithSteeringAndSpinWhenRolling) {
  Ground();
  VehicleDrive* v = Spawn(CarTuning(0));
  SceneObject* front = v->gameObject()->FindChild("Chassis/Wheels/WheelFL");
  SceneObject* rear = v->gameObject()->FindChild("Chassis/Wheels/WheelRL");
  ASSERT_TRUE(front && rear);
  // While nothing draws, the wheels are left as they are.
  const Vec3 built = front->transform().localPosition();
  Drive({0.5f, 0, 0, false}, 0.3f);
  EXPECT_EQ(built, front->transform().localPosition());
  // The quaternion is written w first, so this is the identity rotation.
  EXPECT_EQ(Quat(1, 0, 0, 0), front->transform().localRotation());
  Drive({0, 0, 0, true}, 2.0f);  // to a stop again
  engine::Presentation::SetDrawn(true);
  Drive({0, 0, 1, false}, 0.5f);  // standing, full right lock
  // Spin turns the wheel about this axis and leaves it unchanged, so it shows the steering alone.
  // A right turn by an angle a gives z = -sin a, and -0.3 is about 17 degrees.
  const Vec3 frontAxle = front->transform().rotation() * engine::kRight;
  EXPECT_LT(frontAxle.z, -0.3f);  // the axle swung round: the wheel points right
  EXPECT_NEAR(0, (rear->transform().rotation() * engine::kRight).z, 1e-3);
  const Quat before = rear->transform().rotation();
  Drive({0.5f, 0, 0, false}, 0.3f);
  // The dot product is the cosine of half the angle turned, so the wheel must differ by more than
  // about 1.6 degrees.
  EXPECT_LT(std::fabs(glm::dot(before, rear->transform().rotation())), 0.9999f);
  // The wheel stands on the ground: its centre is a radius up.
  EXPECT_NEAR(CarTuning(0).wheels[2].radius, rear->transform().position().y, 0.02f);
}

}  // namespace
}  // namespace vehicle::testing

namespace vehicle::testing {
namespace {

TEST_F(VehicleDriveTest, BuilderAddsOneChildWithCollidersAndNamedWheelsAndRefusesTwice) {
  SceneObject* root = engine::CreateObject("Truck");
  // Created before the build, yet expected at index 1 below: the builder has to put its own child
  // in front.
  engine::CreateObject("Gear", root);  // a prefab's own child stays after the builder's
  VehicleDrive* v = BuildVehicle(root, TruckTuning(2));
  ASSERT_TRUE(v);
  ASSERT_EQ(2, root->childCount());
  EXPECT_EQ("Chassis", root->GetChild(0)->name());
  EXPECT_EQ("Gear", root->GetChild(1)->name());
  EXPECT_EQ(TruckTuning(2).body.size(),
            root->GetChild(0)->GetComponents<engine::BoxCollider>().size());
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelML", "WheelMR", "WheelRL", "WheelRR"})
    EXPECT_TRUE(root->FindChild(std::string("Chassis/Wheels/") + wheel)) << wheel;
  EXPECT_EQ(TruckTuning(2).mass, root->GetComponent<engine::Rigidbody>()->mass());
  // Marks the log position just before the two refused builds, so that the final count covers only
  // them: one line for each.
  const uint64_t from = engine::Log::Capture().NextSeq();
  EXPECT_EQ(nullptr, BuildVehicle(root, TruckTuning(2)));
  EXPECT_EQ(nullptr, BuildVehicle(nullptr, CarTuning(0)));
  EXPECT_EQ(2u, engine::Log::Capture().Since(from).lines.size());
}

}  // namespace
}  // namespace vehicle::testing
