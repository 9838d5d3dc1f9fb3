// The trucks' loading gear with real bodies: its parts where the director and the triggers
// look for them, the ramp's reach, a gate that never pushes the moving truck, and a car that
// can drive off the deck down the open ramp.
#include <gtest/gtest.h>

#include <cmath>

#include "content/LoadingGearBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine_core/WorldFixture.h"
#include "gameplay/AutoLoading.h"
#include "gameplay/AutoLoadingCar.h"
#include "gameplay/FireWorks.h"
#include "gameplay/ParkingPointTrigger.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleTuning.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class LoadingGearTest : public engine::testing::WorldFixture {
 protected:
  static constexpr double kStep = 0.02;
  LoadingGearTest() : physics(world.AddSystem<engine::PhysicsWorld>()) {
    vehicle::VehicleControls::Reset();
    engine::InputState::Current().Clear();
    SceneObject* ground = engine::CreateObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({400, 1, 400});
  }
  ~LoadingGearTest() override { vehicle::VehicleControls::Reset(); }
  void Run(double seconds) { Seconds(seconds, kStep); }

  SceneObject* Truck(int id, Vec3 at, bool gear = true) {
    SceneObject* root = engine::CreateObject("truck" + std::to_string(id));
    root->transform().setPosition(at);
    vehicle::BuildVehicle(root, vehicle::TruckTuning(id));
    if (gear) lastGear = EquipTruckLoadingGear(root, vehicle::TruckTuning(id));
    return root;
  }
  static vehicle::VehicleDrive* Drive(SceneObject* o) {
    return o->GetComponent<vehicle::VehicleDrive>();
  }
  static void Start(SceneObject* o) {
    Drive(o)->StartEngine();
    Drive(o)->SetCanControl(true);
  }
  // Is a world point inside the box collider of `o`?
  static bool Inside(SceneObject* o, Vec3 world) {
    auto* box = o->GetComponent<engine::BoxCollider>();
    const Vec3 local = o->transform().InverseTransformPoint(world) - box->center();
    const Vec3 half = box->size() * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y &&
           std::abs(local.z) <= half.z;
  }

  engine::PhysicsWorld& physics;
  TruckGear lastGear;
};

TEST_F(LoadingGearTest, GearPartsSitWhereTheLevelLooksForThem) {
  for (int id = 0; id < vehicle::kTruckTuningCount; ++id) {
    SCOPED_TRACE(id);
    SceneObject* truck = Truck(id, {id * 30.0f, 0, 0});
    const TruckGear& g = lastGear;
    EXPECT_EQ(truck->tag(), "Player");
    EXPECT_TRUE(truck->GetComponent<ParkingPointTrigger>());
    ASSERT_EQ(truck->GetChild(1), g.trunk);
    auto* animation = g.trunk->GetComponent<engine::Animation>();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->GetClip("OpenTrunk"));
    EXPECT_TRUE(animation->GetClip("CloseTrunk"));
    EXPECT_LT(animation->GetClip("OpenTrunk")->length(), 2.0f) << "within the truck's hold";

    ASSERT_EQ(truck->FindChild("CarLoading"), g.carLoading);
    EXPECT_EQ(g.carLoading->tag(), "CarLoading");
    EXPECT_FALSE(g.carLoading->activeSelf());
    EXPECT_TRUE(g.carLoading->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(g.carLoading->GetComponent<FireWorks>()->confettiExplosion.size(), 2u);
    EXPECT_NEAR(g.carLoading->transform().position().y, g.layout.deckTop, 1e-4f);

    AutoLoading* assist = truck->GetComponent<AutoLoading>();
    ASSERT_EQ(assist, g.autoLoading);
    EXPECT_EQ(assist->autoLoadObj.get(), g.autoLoadZone);
    EXPECT_EQ(g.autoLoadZone->tag(), "AutoLoading");
    EXPECT_FALSE(g.autoLoadZone->activeSelf());
    // Both boxes cover the front of the free deck: a car comes into the zone only once it is on
    // the deck and nearly in place (its front, at least 1.9 m ahead of it, past the boxes' rear
    // face), so settling it moves it at most about 1.5 m; the zone reacts a little before the
    // loading point, and a settled car reaches into the loading point's box.
    const auto rearOf = [](SceneObject* o) {
      auto* box = o->GetComponent<engine::BoxCollider>();
      return o->transform().localPosition().z + box->center().z - box->size().z * 0.5f;
    };
    const float snapZ = assist->changeCarPos->transform().localPosition().z;
    EXPECT_NEAR(g.autoLoadZone->transform().localPosition().y, g.layout.deckTop, 1e-4f);
    EXPECT_GT(rearOf(g.autoLoadZone), snapZ + 1.1f);
    EXPECT_LT(rearOf(g.autoLoadZone), rearOf(g.carLoading));
    EXPECT_LT(rearOf(g.carLoading), snapZ + 1.9f);
    EXPECT_LT(rearOf(g.carLoading), g.layout.deckFrontZ);
  }
}

TEST_F(LoadingGearTest, OpenRampReachesTheGroundLevelWithTheDeck) {
  for (int id = 0; id < vehicle::kTruckTuningCount; ++id) {
    SCOPED_TRACE(id);
    SceneObject* truck = Truck(id, {id * 30.0f, 0, 0});
    const TruckGear g = lastGear;
    truck->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
    const float length = TruckGearOptions{}.rampLength;
    // Closed: standing clear of the deck's rear end.
    const Vec3 hinge = g.gate->transform().localPosition();
    EXPECT_LE(hinge.z, g.layout.deckRearZ - 0.2f);
    g.trunk->GetComponent<engine::Animation>()->Play("OpenTrunk");
    Run(2);
    const engine::Transform& gate = g.gate->transform();
    const Vec3 foot = truck->transform().InverseTransformPoint(gate.TransformPoint({0, length, 0}));
    const Vec3 top = truck->transform().InverseTransformPoint(gate.TransformPoint({0, 0, 0}));
    EXPECT_NEAR(foot.y, 0, 0.02f);
    EXPECT_NEAR(foot.z, g.layout.rampFootZ, 0.02f);
    EXPECT_NEAR(top.y, g.layout.deckTop, 0.02f);
    EXPECT_GE(top.z, g.layout.deckRearZ);
    g.trunk->GetComponent<engine::Animation>()->Play("CloseTrunk");
    Run(2);
    EXPECT_NEAR(glm::distance(g.gate->transform().localPosition(), hinge), 0, 1e-4f);
  }
}

TEST_F(LoadingGearTest, ClosedGateNeverPushesTheDrivenTruck) {
  // The same truck with and without gear, side by side, driven the same way.
  SceneObject* geared = Truck(0, {0, 0, 0});
  SceneObject* bare = Truck(0, {20, 0, 0}, false);
  Run(1);
  const Vec3 gearedStart = geared->transform().position();
  const Vec3 bareStart = bare->transform().position();
  EXPECT_LT(glm::distance(gearedStart, Vec3(0, gearedStart.y, 0)), 0.02f) << "at rest it stays";
  Start(geared);
  Start(bare);
  auto expectSameMove = [&](const char* phase, float atLeast) {
    const Vec3 gearedMove = geared->transform().position() - gearedStart;
    const Vec3 bareMove = bare->transform().position() - bareStart;
    EXPECT_GT(glm::length(bareMove), atLeast) << phase;
    EXPECT_LT(glm::distance(gearedMove, bareMove), 0.03f * glm::length(bareMove)) << phase;
  };
  vehicle::VehicleControls::SetOverride({0, 1, 0, false});  // reverse at full
  Run(6);
  expectSameMove("reversing", 10);
  vehicle::VehicleControls::SetOverride({1, 0, 0.3f, false});  // forward, turning
  Run(8);
  expectSameMove("forward", 10);
  vehicle::VehicleControls::ClearOverride();
}

TEST_F(LoadingGearTest, CarDrivesOffTheDeckDownTheOpenRamp) {
  SceneObject* truck = Truck(0, {0, 0, 0});
  const TruckGear g = lastGear;
  Run(1);
  truck->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
  g.trunk->GetComponent<engine::Animation>()->Play("OpenTrunk");
  Run(2);
  SceneObject* car = engine::CreateObject("car");
  car->transform().SetPositionAndRotation(
      truck->transform().TransformPoint({0, g.layout.deckTop + 0.02f, g.layout.deckCentreZ}),
      truck->transform().rotation());
  vehicle::BuildVehicle(car, vehicle::CarTuning(1));
  Run(1);
  EXPECT_NEAR(car->transform().position().y, g.layout.deckTop, 0.1f) << "stands on the deck";
  Start(car);
  vehicle::VehicleControls::SetOverride({0, 1, 0, false});  // reverse off the back
  Run(6);
  vehicle::VehicleControls::ClearOverride();
  Run(2);
  const Vec3 at = car->transform().position();
  EXPECT_LT(at.z, g.layout.rampFootZ - 2) << "behind the ramp's foot";
  EXPECT_NEAR(at.y, 0, 0.15f) << "on the ground";
  EXPECT_GT(car->transform().up().y, 0.95f) << "upright";
}

}  // namespace
