// The autopilot's goal follows the level's stages: the truck's marker, the way onto the held
// truck from behind, backing straight off the deck, then the car's marker; nothing while a
// stage holds both vehicles.
#include <gtest/gtest.h>

#include "GameplayHost.h"
#include "content/LoadingGearBuilder.h"
#include "content/level/CurrentGoal.h"
#include "content/level/StagePlaces.h"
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
