// Contacts of the vehicles: markers that react once until the level director re-arms them,
// coins collected once, where a vehicle is set down, and contacts that only write a log line.
#include "LevelFixture.h"

namespace gameplay_testing {
namespace {

class ContactsTest : public LevelFixture {
 protected:
  // Puts a dynamic vehicle's body into a volume and lets physics find it.
  void DriveInto(SceneObject* vehicleObject, Vec3 at) {
    Teleport(vehicleObject, at);
    Step(2);
  }
};

TEST_F(ContactsTest, TruckMarkerReactsOnceUntilReArmedThenUnloads) {
  LoadLevel(3);
  const std::uint64_t seq = LogMark();
  DriveInto(Truck(), LevelPoints::TruckFirst(3) + Vec3(0.5f, 0.3f, 1));
  EXPECT_EQ(LinesStartingWith(seq, "is Car Loaded0"), 1);
  EXPECT_TRUE(Held(Truck()));
  EXPECT_FALSE(TruckMarker()->GetComponent<engine::BoxCollider>()->enabled());
  // Out of the volume and back again: the switched-off marker delivers nothing at all (not
  // even a contact that the held truck would pass over).
  Teleport(Truck(), LevelPoints::TruckFirst(3) + Vec3(0, 0, 15));
  Step(2);
  Teleport(Truck(), LevelPoints::TruckFirst(3));
  Step(2);
  EXPECT_EQ(LinesStartingWith(seq, "is Car Loaded"), 1);
  EXPECT_EQ(LinesStartingWith(seq, "\"truck0\" is held"), 0);

  // Load the car; the director re-arms the marker at the second place.
  Run(2.1);
  Contact(Car(), LoadingPoint());
  Run(4.2);
  ASSERT_TRUE(Driven(Truck()));
  EXPECT_EQ(TriggerOf(Truck()).carLoadings(), 1);
  DriveInto(Truck(), LevelPoints::TruckSecond(3) + Vec3(0, 0.3f, 0));
  EXPECT_EQ(LinesStartingWith(seq, "is Car Loaded1"), 1);
  Run(2.1);
  EXPECT_TRUE(Driven(Car())) << "the second parking unloads";
}

TEST_F(ContactsTest, CoinIsCollectedOnceByWhicheverVehicleComesFirst) {
  LoadLevel(3);
  SceneObject* coin = Director().coinPoints->GetChild(0)->GetChild(0);
  const Vec3 at = coin->transform().position();
  DriveInto(Truck(), {at.x, 0.3f, at.z});
  EXPECT_FALSE(coin->activeSelf());
  Teleport(Truck(), at + Vec3(0, 0, 30));
  Step(2);
  DriveInto(Car(), {at.x, 0.1f, at.z});
  Step(1);
  EXPECT_EQ(Starts(Sound().coinPickSFX), 1);
  // The counter counts the coin when its flight has ended.
  Run(3);
  EXPECT_EQ(GameUIController::Instance->coinsCount, 1);
  EXPECT_TRUE(Driven(Truck())) << "a coin does not end a stage";
}

struct SetDownCase {
  const char* stage;
  int level;
  bool car;            // else the truck
  const char* marker;  // "loading", "car", "truck"
  float startHeight;
  bool markerHeight;  // set down at the marker's height + parkHeight, else its own height
};

TEST_F(ContactsTest, VehiclesAreSetDownOnTheMarkerAtTheirOwnHeightExceptOnTheTruck) {
  const SetDownCase cases[] = {
      {"CarLoaded", 2, true, "loading", 3.0f, true},
      {"CarLoaded", 2, true, "loading", 0.2f, true},
      {"CarParkedAtDestination", 2, true, "car", 0.8f, false},
      {"TruckParkedForloading", 3, false, "truck", 0.4f, false},
      {"FirstLevelParking", 1, false, "truck", 0.6f, false},
  };
  for (const SetDownCase& c : cases) {
    SCOPED_TRACE(c.stage);
    LoadLevel(c.level);
    SceneObject* vehicleObject = c.car ? Car() : Truck();
    SceneObject* marker = std::string(c.marker) == "loading" ? LoadingPoint()
                          : std::string(c.marker) == "car"   ? CarMarker()
                                                             : TruckMarker();
    if (marker != LoadingPoint()) marker->transform().setRotation(Yaw(30));
    const Vec3 start = vehicleObject->transform().position() + Vec3(3, 0, -2);
    Teleport(vehicleObject, {start.x, c.startHeight, start.z});
    Contact(vehicleObject, marker);
    const Vec3 at = vehicleObject->transform().position();
    const Vec3 m = marker->transform().position();
    EXPECT_NEAR(at.x, m.x, 1e-4f);
    EXPECT_NEAR(at.z, m.z, 1e-4f);
    EXPECT_NEAR(at.y, c.markerHeight ? m.y + kParkHeight : c.startHeight, 1e-4f);
    const Quat turn =
        vehicleObject->transform().rotation() * glm::inverse(marker->transform().rotation());
    EXPECT_NEAR(std::abs(turn.w), 1, 1e-5f);
    EXPECT_TRUE(Held(vehicleObject));
  }
}

TEST_F(ContactsTest, ContactWithAnyOtherTagOnlyWritesTheLogLine) {
  LoadLevel(3);
  SceneObject* other = engine::CreateObject("Kerb");
  other->setTag("OffRoad");
  auto* box = other->AddComponent<engine::BoxCollider>();
  box->setIsTrigger(true);
  const std::uint64_t seq = LogMark();
  Contact(Truck(), other);
  const auto lines = engine::Log::Capture().Since(seq).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "CarLoding :0");
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(Driven(Truck()));
}

}  // namespace
}  // namespace gameplay_testing
