// The start of a level: which set-up the stored level selects, the clamping of stored levels
// outside 1 to 20 (an absent level is a fresh install, not an error), the vehicles chosen, the
// coins laid out, and incomplete scene data.
#include <set>

#include "LevelFixture.h"
#include "core/LevelIndex.h"

namespace gameplay_testing {
namespace {

class LevelStartTest : public LevelFixture {};

struct StartCase {
  int stored;  // kNoLevel: never stored
  int played;
  const char* runLine;
  bool outOfRange;
};

TEST_F(LevelStartTest, StoredLevelSelectsTheSetUpAndOutOfRangeValuesPlayTheNearestLevel) {
  const StartCase cases[] = {
      {1, 1, "First Run", false},   {2, 2, "Second Run", false},       {3, 3, "Third Run", false},
      {20, 20, "Third Run", false}, {kNoLevel, 1, "First Run", false}, {0, 1, "First Run", true},
      {-4, 1, "First Run", true},   {21, 20, "Third Run", true},       {999, 20, "Third Run", true},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored == kNoLevel) engine::Prefs::DeleteKey(StoredKeys::Level.name());
    const std::uint64_t seq = LogMark();
    LoadLevel(c.stored);
    EXPECT_EQ(Director().level(), c.played);
    EXPECT_EQ(LinesStartingWith(seq, c.runLine), 1);
    EXPECT_EQ(LinesStartingWith(seq, "Stored level ") > 0, c.outOfRange);
    // The stored key is left as it was.
    EXPECT_EQ(StoredKeys::Level.Exists(), c.stored != kNoLevel);
    if (c.stored != kNoLevel) {
      EXPECT_EQ(StoredKeys::Level.Get(), c.stored);
    }
    EXPECT_EQ(LevelIndex::FromStored(), c.played - 1);
    // The played level's table entries are used.
    const Vec3 truckAt = Truck()->transform().position();
    if (c.played == 2) {
      EXPECT_LT(HorizontalDistance(truckAt, LevelPoints::TruckSpawn(2)), 0.05f);
      EXPECT_TRUE(Driven(Car()));
    } else {
      EXPECT_LT(HorizontalDistance(truckAt, LevelPoints::TruckSpawn(c.played)), 0.5f);
      EXPECT_TRUE(Driven(Truck()));
      EXPECT_EQ(Car() != nullptr, c.played >= 3);
      EXPECT_LT(HorizontalDistance(TruckMarker()->transform().position(),
                                   LevelPoints::TruckFirst(c.played)),
                1e-3f);
    }
    if (Car()) {
      EXPECT_LT(HorizontalDistance(Car()->transform().position(), LevelPoints::CarSpawn(c.played)),
                0.5f);
    }
    EXPECT_TRUE(Director().wayPoints);
    // The level's contacts follow the played level's chain: level 1 finishes at once.
    if (c.played == 1) {
      Contact(Truck(), TruckMarker());
      Run(4.1);
      EXPECT_TRUE(Active(GameUIController::Instance->levelCompleteDialog.get()));
    }
  }
}

TEST_F(LevelStartTest, TruckIsTheStoredVehicleAndTheCarIsDrawnAnewOnEveryStart) {
  LoadLevel(3);
  EXPECT_EQ(Truck()->name(), "truck0") << "\"Vehicle\" never stored";
  StoredKeys::Vehicle.Set(2);
  std::set<std::string> cars;
  for (int start = 0; start < 12; ++start) {
    LoadLevel(3);
    EXPECT_EQ(Truck()->name(), "truck2");
    cars.insert(Car()->name());
  }
  EXPECT_GE(cars.size(), 3u);
  for (const std::string& name : cars) EXPECT_EQ(name.substr(0, 3), "car");
}

TEST_F(LevelStartTest, EveryCoinPlaceGetsOneCoin) {
  for (int places : {3, 0}) {
    SCOPED_TRACE(places);
    coinPlaces = places;
    LoadLevel(1);
    SceneObject* coinPoints = Director().coinPoints.get();
    ASSERT_EQ(coinPoints->childCount(), places);
    for (SceneObject* place : coinPoints->children()) {
      ASSERT_EQ(place->childCount(), 1);
      SceneObject* coin = place->GetChild(0);
      EXPECT_EQ(coin->tag(), "coin");
      EXPECT_EQ(coin->transform().position(), place->transform().position());
    }
  }
}

TEST_F(LevelStartTest, IncompleteSceneDataIsReportedAndTheLevelStillRuns) {
  // Tables shorter than the level, and a truck resource that does not exist.
  tableLength = 5;
  std::uint64_t seq = LogMark();
  LoadLevel(8);
  EXPECT_GE(LinesStartingWith(seq, "No truckSpawnPoints entry for level 8"), 1);
  EXPECT_GE(LinesStartingWith(seq, "No carSpawnPoints entry for level 8"), 1);
  ASSERT_TRUE(Truck());
  EXPECT_TRUE(Driven(Truck()));
  Contact(Truck(), TruckMarker());
  Run(2.1);
  EXPECT_TRUE(Driven(Car()));

  tableLength = 20;
  StoredKeys::Vehicle.Set(7);
  seq = LogMark();
  LoadLevel(3);
  EXPECT_TRUE(Truck()) << "a truck the garage cannot store plays truck 0";
  EXPECT_GE(ErrorLines(seq), 1);
  ASSERT_TRUE(Car());
  Director().LoadCarOnTruck();
  Director().DriveTruckToDestination();
  Run(2.1);
  Director().DriveCarToDestination();
  Director().LevelComplete();
  Run(0.5);
  EXPECT_TRUE(Active(GameUIController::Instance->levelCompleteDialog.get()));
}

}  // namespace
}  // namespace gameplay_testing
