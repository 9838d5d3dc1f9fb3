#include <functional>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using Log_ = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, EntryIsReportedOnceToBothSidesWithTheOtherCollider) {
  Volume("Marker", {0, 0, 0}, {4, 4, 4});
  SceneObject* car = Body("Car", {10, 0, 0}, {1, 1, 1}, /*kinematic=*/true);
  Steps(3);
  EXPECT_TRUE(log.empty());

  car->transform().setPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (Log_{"Car<-Marker", "Marker<-Car"}));
  Steps(20);  // staying inside does not repeat
  EXPECT_EQ(log.size(), 2u);
}

// Each way of leaving and coming back while the volumes overlap gives exactly one new entry.
TEST_F(TriggerTest, LeavingAndComingBackEntersAgain) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*marker, SceneObject*car)> leave, back;
    bool stepBetween;
  };
  auto carCollider = [](SceneObject* car) { return car->GetComponent<BoxCollider>(); };
  const Case cases[] = {
      {"moved out and in",
       [](auto*, auto* car) {
         car->transform().setPosition({10, 0, 0});
       },
       [](auto*, auto* car) {
         car->transform().setPosition({0, 0, 0});
       },
       true},
      {"collider off and on", [&](auto*, auto* car) { carCollider(car)->setEnabled(false); },
       [&](auto*, auto* car) { carCollider(car)->setEnabled(true); }, true},
      {"collider off and on in one frame",
       [&](auto*, auto* car) { carCollider(car)->setEnabled(false); },
       [&](auto*, auto* car) { carCollider(car)->setEnabled(true); }, false},
      {"object deactivated and activated", [](auto*, auto* car) { car->SetActive(false); },
       [](auto*, auto* car) { car->SetActive(true); }, true},
      {"trigger off and on",
       [](auto* marker, auto*) { marker->template GetComponent<BoxCollider>()->setEnabled(false); },
       [](auto* marker, auto*) { marker->template GetComponent<BoxCollider>()->setEnabled(true); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* marker = Volume("Marker", {0, 0, 0}, {4, 4, 4});
    SceneObject* car = Body("Car", {0, 0, 0}, {1, 1, 1}, /*kinematic=*/true);
    Steps(2);
    ASSERT_EQ(log, (Log_{"Car<-Marker", "Marker<-Car"}));
    log.clear();

    c.leave(marker, car);
    if (c.stepBetween) Steps(2);
    EXPECT_TRUE(log.empty());
    c.back(marker, car);
    Steps(3);
    EXPECT_EQ(log, (Log_{"Car<-Marker", "Marker<-Car"}));

    Destroy(marker);
    Destroy(car);
    Steps(1);
    log.clear();
  }
}

TEST_F(TriggerTest, ChildColliderOfABodyReportsToItsObjectAndToTheBodyOncePerPair) {
  Volume("Marker", {0, 0, 0}, {6, 4, 6});
  SceneObject* truck = CreateObject("Truck");
  truck->transform().setPosition({20, 0, 0});
  truck->AddComponent<Rigidbody>()->setIsKinematic(true);
  truck->AddComponent<EnterLog>(log);
  SceneObject* cab = Box("Cab", {20, 0, 1}, {1, 1, 1}, truck);
  cab->AddComponent<EnterLog>(log);
  Box("Bed", {20, 0, -1}, {1, 1, 1}, truck)->AddComponent<EnterLog>(log);
  Steps(2);
  ASSERT_TRUE(log.empty());

  truck->transform().setPosition({0, 0, 0});
  Steps(2);
  EXPECT_EQ(log, (Log_{"Cab<-Marker", "Truck<-Marker", "Marker<-Cab", "Bed<-Marker",
                       "Truck<-Marker", "Marker<-Bed"}));
  for (Collider* c : truck->GetComponentsInChildren<Collider>())
    EXPECT_EQ(c->attachedRigidbody(), truck->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, OnlyCollidersOfOtherBodiesEnterAVolume) {
  // The truck's loading volume overlaps the truck itself: no entry. A volume and a static box
  // inside it: no entry either. A car coming in: entry, told to the car and the volume's
  // object, not to the truck that carries the volume.
  SceneObject* truck = Body("Truck", {0, 0, 0}, {2, 2, 6}, /*kinematic=*/true);
  SceneObject* loading = Box("CarLoading", {0, 1.5f, -2}, {2, 2, 2}, truck);
  loading->GetComponent<BoxCollider>()->setIsTrigger(true);
  loading->AddComponent<EnterLog>(log);
  Volume("Zone", {0, 2.25f, -2}, {0.5f, 0.5f, 0.5f});
  Box("Wall", {0, 2.25f, -2}, {0.2f, 0.2f, 0.2f})->AddComponent<EnterLog>(log);
  SceneObject* car = Body("Car", {0, 2, -20}, {1, 1, 1}, /*kinematic=*/true);
  Steps(3);
  EXPECT_TRUE(log.empty());

  car->transform().setPosition({0, 2, -2});
  Steps(1);
  EXPECT_EQ(log, (Log_{"Car<-CarLoading", "CarLoading<-Car", "Car<-Zone", "Zone<-Car"}));
}

TEST_F(TriggerTest, DynamicBodyFallingIntoAVolumeEntersIt) {
  Ground();
  Volume("Pad", {0, 0.5f, 0}, {3, 1, 3});
  Body("Crate", {0, 4, 0}, {1, 1, 1});
  Steps(10);
  EXPECT_TRUE(log.empty());
  Steps(60);
  EXPECT_EQ(log, (Log_{"Crate<-Pad", "Pad<-Crate"}));
}

// A marker switched off by the first vehicle's handler reacts once, even when two vehicles
// reach it in the same step, and its own object is not told of an entry it no longer has.
TEST_F(TriggerTest, ADeliveryIsSkippedOnceAnEarlierOneSwitchedTheVolumeOff) {
  SceneObject* marker = Volume("Marker", {0, 0, 0}, {4, 4, 4});
  SceneObject* a = Body("A", {10, 0, 0}, {1, 1, 1}, true);
  SceneObject* b = Body("B", {-10, 0, 0}, {1, 1, 1}, true);
  for (SceneObject* vehicle : {a, b})
    vehicle->GetComponent<EnterLog>()->onEnter = [](Collider& volume) { volume.setEnabled(false); };
  Steps(1);
  a->transform().setPosition({0.5f, 0, 0});
  b->transform().setPosition({-0.5f, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (Log_{"A<-Marker"}));
  EXPECT_FALSE(marker->GetComponent<BoxCollider>()->enabled());
}

// The parking pattern: the vehicle's handler switches the marker off, makes its body
// kinematic and sets it down on the marker; it then stays exactly there.
TEST_F(TriggerTest, AHandlerCanHoldTheVehicleOnTheMarker) {
  Ground();
  SceneObject* marker = Volume("Marker", {10, 1, 0}, {4, 2, 4});
  SceneObject* car = Body("Car", {0, 0.5f, 0}, {1, 1, 2});
  auto* body = car->GetComponent<Rigidbody>();
  car->GetComponent<EnterLog>()->onEnter = [&](Collider& volume) {
    volume.setEnabled(false);
    body->setIsKinematic(true);
    Vec3 at = volume.transform().position();
    car->transform().SetPositionAndRotation({at.x, car->transform().position().y, at.z},
                                            volume.transform().rotation());
  };
  for (int i = 0; i < 100 && log.empty(); ++i) {
    body->setVelocity({6, body->velocity().y, 0});
    Steps(1);
  }
  ASSERT_EQ(log, (Log_{"Car<-Marker"}));
  Vec3 held = car->transform().position();
  EXPECT_EQ(held.x, 10.0f);
  EXPECT_EQ(held.z, 0.0f);
  Steps(50);
  EXPECT_EQ(car->transform().position(), held);
  EXPECT_FALSE(marker->GetComponent<BoxCollider>()->enabled());
}

TEST_F(TriggerTest, DestroyingAVolumeInsideAHandlerIsSafe) {
  Ref<SceneObject> coin = Volume("Coin", {0, 0, 0}, {1, 1, 1});
  SceneObject* car = Body("Car", {0, 0, 0}, {1, 1, 1}, true);
  car->GetComponent<EnterLog>()->onEnter = [](Collider& c) { Destroy(c.gameObject()); };
  Steps(3);
  EXPECT_EQ(log, (Log_{"Car<-Coin"}));
  EXPECT_FALSE(coin);
}

}  // namespace
}  // namespace engine::testing
