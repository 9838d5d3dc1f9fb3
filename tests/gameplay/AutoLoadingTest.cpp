// The auto-loading assist, with real bodies: the zone over the front of the deck settles a car
// driven up onto it while loading is on, and the settled car then reaches the car-loading point.
#include "LevelFixture.h"

namespace gameplay_testing {
namespace {

class AutoLoadingTest : public LevelFixture {
 protected:
  // Where the car stands on the deck, facing along the truck, when its front has just come
  // into the auto-load zone (and not yet into the car-loading point's box).
  static Vec3 InZone() {
    auto* zone = AutoLoadZone()->GetComponent<engine::BoxCollider>();
    auto* body = Car()->GetComponentInChildren<engine::BoxCollider>();
    const float zoneRear = zone->center().z - zone->size().z * 0.5f;
    const float carFront = body->center().z + body->size().z * 0.5f;
    return AutoLoadZone()->transform().TransformPoint({0, 0.05f, zoneRear + 0.05f - carFront});
  }
  static AutoLoading& Assist() { return *Truck()->GetComponent<AutoLoading>(); }
};

TEST_F(AutoLoadingTest, CarDrivenIntoTheZoneIsSnappedOntoTheDeckAndLoaded) {
  LoadLevel(2);
  ASSERT_TRUE(Active(AutoLoadZone()));
  SceneObject* car = Car();
  const std::uint64_t seq = LogMark();
  Teleport(car, InZone());
  car->transform().setRotation(Truck()->transform().rotation());
  car->GetComponent<engine::Rigidbody>()->setVelocity(Truck()->transform().forward() * 2.0f);
  Step(1);
  EXPECT_EQ(LinesStartingWith(seq, "AutoLoding Here"), 1);
  EXPECT_EQ(LinesStartingWith(seq, "ChangePosition"), 1);
  Step(3);
  // Held on the loading point, parkHeight above it, facing along the truck.
  EXPECT_TRUE(Held(car));
  const Vec3 point = LoadingPoint()->transform().position();
  EXPECT_LT(HorizontalDistance(car->transform().position(), point), 1e-3f);
  EXPECT_NEAR(car->transform().position().y, point.y + kParkHeight, 1e-3f);
  Run(2.1);
  EXPECT_EQ(car->parent(), Truck());
}

TEST_F(AutoLoadingTest, ZoneIsOffWhileLoadingIsOff) {
  LoadLevel(3);
  ASSERT_FALSE(Active(AutoLoadZone()));
  const Vec3 zone = InZone();
  const std::uint64_t seq = LogMark();
  Teleport(Car(), zone);
  Step(5);
  EXPECT_EQ(LinesStartingWith(seq, "AutoLoding Here"), 0);
  EXPECT_LT(HorizontalDistance(Car()->transform().position(), zone), 0.2f);

  // The zone follows the director's switch.
  Director().TruckLoadingPointActive(true);
  EXPECT_TRUE(Active(AutoLoadZone()));
  Director().TruckLoadingPointActive(false);
  EXPECT_FALSE(Active(AutoLoadZone()));
}

TEST_F(AutoLoadingTest, EveryEntrySnapsAgainAndKeepsTheCarsMotion) {
  LoadLevel(2);
  SceneObject* car = Car();
  auto* body = car->GetComponent<engine::Rigidbody>();
  auto* zone = AutoLoadZone()->GetComponent<engine::Collider>();
  const engine::Transform& snap = Assist().changeCarPos->transform();
  const std::uint64_t seq = LogMark();
  for (int entry = 0; entry < 2; ++entry) {
    Teleport(car, InZone() + Vec3(0, 0, -3));
    body->setVelocity({0, 0, 1.5f});
    world.SendTriggerEnter(*car, *zone);
    EXPECT_EQ(car->transform().position(), snap.position());
    EXPECT_NEAR(std::abs(glm::dot(car->transform().rotation(), snap.rotation())), 1, 1e-5f);
    EXPECT_EQ(body->velocity(), Vec3(0, 0, 1.5f));
    EXPECT_TRUE(Driven(car));
  }
  EXPECT_EQ(LinesStartingWith(seq, "ChangePosition"), 2);
}

TEST_F(AutoLoadingTest, MissingCollaboratorsMakeItDoNothing) {
  LoadLevel(2);
  AutoLoading& assist = Assist();
  SceneObject* car = Car();
  const Vec3 before = car->transform().position();
  // No director: neither the zone nor the car is touched.
  GameManager::Instance.reset();
  assist.ChangeNewCarPosition();
  assist.ActiveUnActiveAutoLoadCollider();
  EXPECT_EQ(car->transform().position(), before);
  // A zone entered without an assist above it is only logged.
  SceneObject* loose = engine::CreateObject("LooseZone");
  loose->setTag("AutoLoading");
  auto* box = loose->AddComponent<engine::BoxCollider>();
  box->setIsTrigger(true);
  const std::uint64_t seq = LogMark();
  world.SendTriggerEnter(*car, *box);
  EXPECT_EQ(LinesStartingWith(seq, "AutoLoding Here"), 1);
  EXPECT_EQ(LinesStartingWith(seq, "AutoLoading"), 0);
}

}  // namespace
}  // namespace gameplay_testing
