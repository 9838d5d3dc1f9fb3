// The autopilot's goal follows the level's stages: the truck's marker, the way onto the held
// truck from behind, backing straight off the deck, then the car's marker; nothing while a
// stage holds both vehicles.
#include <gtest/gtest.h>

#include "GameplayHost.h"
#include "content/LoadingGearBuilder.h"
#include "content/level/CurrentGoal.h"
#include "content/level/StagePlaces.h"
#include "content/level/VehicleParts.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Physics.h"
#include "platform/vehicle/VehicleDrive.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

class CurrentGoalTest : public GameplayHost {
 protected:
  static vehicle::VehicleDrive* Drive(SceneObject* o) {
    return o->GetComponent<vehicle::VehicleDrive>();
  }
  static void Hold(SceneObject* vehicle) {
    Drive(vehicle)->KillEngine();
    Drive(vehicle)->SetCanControl(false);
    vehicle->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
  }
  // Places a vehicle in the truck's frame (x right, z forward of the truck).
  static void PlaceBy(SceneObject* vehicle, SceneObject* truck, Vec3 local) {
    const engine::Transform& t = truck->transform();
    vehicle->transform().SetPositionAndRotation(t.position() + t.rotation() * local, t.rotation());
  }
  static Vec3 Local(SceneObject* truck, Vec3 world) {
    return InTruckFrame(truck->transform().position(), truck->transform().rotation(), world);
  }
};

TEST_F(CurrentGoalTest, FollowsTheStagesOfAFullTransport) {
  EXPECT_FALSE(CurrentGoal()) << "no level, no goal";
  LoadLevel(3);
  GameManager* director = GameManager::Instance.get();
  ASSERT_TRUE(director);
  SceneObject* truck = director->truck.get();
  SceneObject* car = director->car.get();
  const TruckGearLayout gear = ComputeTruckGearLayout(Drive(truck)->tuning());

  // Truck to its loading place: the marker, facing along the bay.
  auto goal = CurrentGoal();
  ASSERT_TRUE(goal);
  EXPECT_LT(glm::distance(goal->position, director->truckParkFbx->transform().position()), 1e-3f);
  EXPECT_GT(glm::dot(goal->forward, director->truckParkFbx->transform().forward()), 0.99f);

  // Parked and held: no vehicle under control, no goal.
  truck->transform().SetPositionAndRotation(director->truckParkFbx->transform().position(),
                                            director->truckParkFbx->transform().rotation());
  Hold(truck);
  EXPECT_FALSE(CurrentGoal());

  // The car is called: from afar it goes to the staging point straight behind the truck...
  director->LoadCarOnTruck();
  goal = CurrentGoal();
  ASSERT_TRUE(goal);
  Vec3 local = Local(truck, goal->position);
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.z, gear.rampFootZ - 1.2f - kStagingDistance, 1e-3f);
  // ...and once lined up behind, up the ramp onto the deck, where the loading triggers are;
  // on the ramp it keeps going.
  PlaceBy(car, truck, {0.5f, 0, gear.rampFootZ - 10});
  goal = CurrentGoal();
  ASSERT_TRUE(goal);
  EXPECT_NEAR(Local(truck, goal->position).z, gear.deckCentreZ + kDeckGoalAhead, 1e-3f);
  PlaceBy(car, truck, {0.2f, 0.6f, gear.rampFootZ + 1});
  goal = CurrentGoal();
  ASSERT_TRUE(goal);
  EXPECT_NEAR(Local(truck, goal->position).z, gear.deckCentreZ + kDeckGoalAhead, 1e-3f);

  // Loaded and carried: the truck drives to its destination.
  PlaceBy(car, truck, {0, gear.deckTop, gear.deckCentreZ});
  Hold(car);
  director->DriveTruckToDestination();
  EXPECT_FALSE(CurrentGoal()) << "while the gate closes";
  Seconds(2.2);
  goal = CurrentGoal();
  ASSERT_TRUE(goal);
  EXPECT_LT(glm::distance(goal->position, director->truckParkFbx->transform().position()), 1e-3f);

  // Unloading: the car backs straight off the deck, its goal always a little behind it...
  truck->transform().SetPositionAndRotation(director->truckParkFbx->transform().position(),
                                            director->truckParkFbx->transform().rotation());
  Hold(truck);
  director->DriveCarToDestination();
  goal = CurrentGoal();
  ASSERT_TRUE(goal);
  local = Local(truck, goal->position);
  EXPECT_NEAR(local.x, 0, 0.05f);
  EXPECT_LT(local.z, Local(truck, car->transform().position()).z - 5) << "behind the car";
  // ...until it is clear of the ramp; then, and from then on, its marker.
  PlaceBy(car, truck, {0, 0, gear.rampFootZ - kClearDistance - 0.5f});
  goal = CurrentGoal();
  ASSERT_TRUE(goal);
  EXPECT_LT(glm::distance(goal->position, director->carParkFbx->transform().position()), 1e-3f);
  PlaceBy(car, truck, {0, 0, gear.rampFootZ - 2});
  goal = CurrentGoal();
  ASSERT_TRUE(goal);
  EXPECT_LT(glm::distance(goal->position, director->carParkFbx->transform().position()), 1e-3f)
      << "driving on past the truck never sends it back to reversing";
}

// The goal found through parts kept from step to step is the one a fresh look finds, through
// the stages of a transport and while vehicle components are added, destroyed and switched off
// and the director's vehicles are swapped for other objects.
TEST_F(CurrentGoalTest, KeptVehiclePartsFindTheGoalAFreshLookFinds) {
  VehicleParts kept;
  int checks = 0, goals = 0;
  auto same = [&](const char* when) {
    SCOPED_TRACE(when);
    const auto viaKept = CurrentGoal(kept);
    const auto fresh = CurrentGoal();
    ++checks;
    ASSERT_EQ(viaKept.has_value(), fresh.has_value());
    if (!fresh) return;
    ++goals;
    EXPECT_EQ(viaKept->position, fresh->position);
    EXPECT_EQ(viaKept->forward, fresh->forward);
    EXPECT_EQ(viaKept->halfExtents, fresh->halfExtents);
  };
  same("no level");
  LoadLevel(3);
  GameManager* director = GameManager::Instance.get();
  ASSERT_TRUE(director);
  SceneObject* truck = director->truck.get();
  SceneObject* car = director->car.get();
  same("the truck driven");

  truck->transform().SetPositionAndRotation(director->truckParkFbx->transform().position(),
                                            director->truckParkFbx->transform().rotation());
  Hold(truck);
  same("held");
  director->LoadCarOnTruck();
  const TruckGearLayout gear = ComputeTruckGearLayout(Drive(truck)->tuning());
  for (float z : {-30.0f, -10.0f, 1.0f}) {
    PlaceBy(car, truck, {0.3f, 0, gear.rampFootZ + z});
    same("the car on its way to the truck");
  }

  // A second vehicle component on the car: the first still counts; once the first is
  // destroyed the second (not under control) does.
  auto* second = car->AddComponent<vehicle::VehicleDrive>(vehicle::CarTuning(2));
  same("a second vehicle component added");
  vehicle::VehicleDrive* first = Drive(car);
  ASSERT_NE(first, second);
  engine::Destroy(first);
  same("the first destroyed, this frame");
  Seconds(0.1);
  same("the first freed");
  second->StartEngine();
  second->SetCanControl(true);
  same("the second under control");
  second->setEnabled(false);
  same("the second switched off");
  second->setEnabled(true);
  same("switched on again");

  // The truck's vehicle replaced by one of another build: its gear layout follows.
  engine::Destroy(Drive(truck));
  Seconds(0.1);
  truck->AddComponent<vehicle::VehicleDrive>(vehicle::CarTuning(0));
  same("the truck's vehicle replaced");

  // The director's car swapped for other vehicles, more than are kept at once.
  SceneObject* other = engine::CreateObject("OtherCar");
  auto* otherDrive = other->AddComponent<vehicle::VehicleDrive>(vehicle::CarTuning(1));
  otherDrive->StartEngine();
  otherDrive->SetCanControl(true);
  for (SceneObject* next : {other, car, other, truck, car}) {
    director->car = next;
    PlaceBy(next, truck, {0.2f, 0, gear.rampFootZ - 12});
    same("the director's car swapped");
  }
  director->car = car;
  engine::Destroy(other);
  same("the other car destroyed");
  EXPECT_GT(goals, 8);
  EXPECT_EQ(checks, 19);
}

TEST_F(CurrentGoalTest, TheDriversAutopilotTakesItWhenGivenNoTarget) {
  LoadLevel(1);
  const auto goal = vehicle::Autopilot::DefaultGoal();
  ASSERT_TRUE(goal);
  EXPECT_LT(
      glm::distance(goal->position, GameManager::Instance->truckParkFbx->transform().position()),
      1e-3f);
}

}  // namespace
}  // namespace content::testing
