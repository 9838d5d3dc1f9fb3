// The gameplay scenes as built from the shipped data: what a level starts with, named after the
// fields that hold it, and the prefabs they are made of.
#include <gtest/gtest.h>

#include "GameplayHost.h"
#include "content/GameData.h"
#include "content/prefabs/LevelPrefabs.h"
#include "content/prefabs/VehiclePrefabs.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleDrive.h"

namespace content::testing {
namespace {

using engine::SceneObject;

// Builds the gameplay scenes in a headless engine and inspects the objects they contain. LoadLevel
// stores the level number, loads the scene and runs one frame, which is also when the control
// scene is added, so the checks describe the state just after that frame. One test swaps in a
// failed load to see the error screen, and the last one creates vehicles and coins straight from
// their prefabs.
class GamePlaySceneTest : public GameplayHost {};

TEST_F(GamePlaySceneTest, ALevelStartsWithItsVehiclesMarkersCoinsAndRoute) {
  LoadLevel(3);
  ASSERT_TRUE(engine::Scenes::Find(kGameControlScene)) << "the control scene comes on top";
  const LevelSpec& level = ShippedGameData().data->Level(3);

  for (const char* table : {"truckSpawnPoints", "truckFirstParkingPoints", "truckSecParkingPoints",
                            "carSpawnPoints", "carParkingPoints"}) {
    SceneObject* points = Find(table);
    ASSERT_TRUE(points) << table;
    // Each table holds a point for every level, not just for the loaded one.
    EXPECT_EQ(points->childCount(), kLevelCount) << table;
  }
  SceneObject* marker = Find("truckParkFbx");
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->activeInHierarchy());
  EXPECT_EQ(marker->tag(), "TruckParking");
  EXPECT_LT(glm::distance(marker->transform().position(), level.truckFirstParking.position), 1e-3f);
  ASSERT_TRUE(Find("carParkFbx"));
  // The car's marker exists from the start but is hidden; Find also returns inactive objects,
  // which is what lets this be checked.
  EXPECT_FALSE(Find("carParkFbx")->activeInHierarchy());
  ASSERT_TRUE(Find("followCamera"));
  EXPECT_TRUE(Find("followCamera")->GetComponent<vehicle::FollowCamera>());

  SceneObject* coins = Find("coinPoints");
  ASSERT_TRUE(coins);
  // The number of places follows the level's own coin list, and each place carries one coin as its
  // child.
  ASSERT_EQ(coins->childCount(), static_cast<int>(level.coins.size()));
  for (SceneObject* place : coins->children()) {
    ASSERT_EQ(place->childCount(), 1);
    EXPECT_EQ(place->GetChild(0)->tag(), "coin");
  }

  GameManager* director = GameManager::Instance.get();
  ASSERT_TRUE(director);
  ASSERT_TRUE(director->truck && director->car);
  // Looser than the marker's tolerance, which leaves room for the car to move during the frame
  // that LoadLevel runs.
  EXPECT_LT(glm::distance(director->car->transform().position(), level.carSpawn.position), 0.3f);
  EXPECT_TRUE(director->truck->GetComponent<vehicle::VehicleDrive>()->drivenByPlayer());
  EXPECT_EQ(director->levelReward.size(), static_cast<size_t>(kLevelCount));
  ASSERT_TRUE(director->wayPoints);
  EXPECT_EQ(director->wayPoints->name(), "Level3Arrows");
  ASSERT_EQ(director->wayPoints->childCount(), 4);
  EXPECT_TRUE(director->wayPoints->GetChild(0)->activeSelf());
  EXPECT_GT(director->wayPoints->GetChild(0)->childCount(), 5) << "arrows along the first route";
  // Child 0 is the route to the first goal; the other three must wait their turn, or the player
  // would see several routes at once.
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(director->wayPoints->GetChild(i)->activeSelf());
  EXPECT_FALSE(Find("OffRoad")->activeSelf()) << "the hills stay off in town levels";
}

TEST_F(GamePlaySceneTest, TheOffRoadLevelsSwitchTheHillsOn) {
  // Both levels load in the same host, so the second pass also covers replacing a running level.
  for (int level : {14, 17}) {
    LoadLevel(level);
    ASSERT_TRUE(Find("OffRoad")) << level;
    EXPECT_TRUE(Find("OffRoad")->activeInHierarchy()) << level;
  }
}

TEST_F(GamePlaySceneTest, BrokenDataShowsTheErrorInsteadOfALevel) {
  engine::Scenes::Register("Broken", [](engine::Scene&) {
    // Stands in for a failed load: no data, only a message. The builder must cope with the null
    // pointer and show the text.
    BuildGamePlayScene({nullptr, "levels.json: levels[3].bonus: missing"});
  });
  ASSERT_TRUE(host_->world().LoadNow("Broken", engine::LoadMode::Single));
  // A good level adds its control scene in the first frame, so three frames give one time to
  // appear here if it wrongly would.
  host_->Steps(3);
  SceneObject* label = Find("contentErrorText");
  ASSERT_TRUE(label);
  EXPECT_NE(label->GetComponent<engine::Text>()->text.find("levels[3].bonus: missing"),
            std::string::npos);
  EXPECT_FALSE(GameManager::Instance);
  EXPECT_FALSE(engine::Scenes::Find(kGameControlScene));
}

TEST_F(GamePlaySceneTest, TrucksAndCarsAreBuiltOnTheirTunings) {
  for (int id = 0; id < vehicle::kTruckTuningCount; ++id) {
    SceneObject* truck = engine::Instantiate(TruckPrefabPath(id));
    ASSERT_TRUE(truck) << id;
    auto* drive = truck->GetComponent<vehicle::VehicleDrive>();
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->tuning().id, id);
    EXPECT_EQ(truck->tag(), "Player");
    // Looked up by index, so the order of the children counts: Chassis first, then Trunk.
    EXPECT_EQ(truck->GetChild(0)->name(), "Chassis");
    EXPECT_EQ(truck->GetChild(1)->name(), "Trunk");
    EXPECT_TRUE(truck->GetChild(1)->GetComponent<engine::Animation>()->GetClip("OpenTrunk"));
    EXPECT_TRUE(truck->FindChild("Trunk/Gate")->GetComponent<engine::MeshRenderer>());
    // Present but switched off on a new truck.
    EXPECT_FALSE(truck->FindChild("CarLoading")->activeSelf());
    EXPECT_TRUE(truck->FindChild("Body")->GetComponent<engine::MeshRenderer>());
    // The visible wheels must match the number the drive simulates, whatever the tuning.
    EXPECT_EQ(truck->FindChild("Chassis/Wheels")->childCount(), drive->wheelCount());
    for (SceneObject* wheel : truck->FindChild("Chassis/Wheels")->children())
      EXPECT_TRUE(wheel->GetComponent<engine::MeshRenderer>());
  }
  for (int id = 0; id < vehicle::kCarTuningCount; ++id) {
    SceneObject* car = engine::Instantiate(CarPrefabPath(id));
    ASSERT_TRUE(car) << id;
    EXPECT_EQ(car->GetComponent<vehicle::VehicleDrive>()->tuning().id, id);
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_TRUE(car->FindChild("Body")->GetComponent<engine::MeshRenderer>());
  }
  SceneObject* coin = engine::Instantiate(kCoinPrefab);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->tag(), "coin");
  // A trigger reports the overlap without pushing back, so a vehicle can drive through a coin.
  EXPECT_TRUE(coin->GetComponent<engine::SphereCollider>()->isTrigger());
  EXPECT_TRUE(coin->FindChild("Model")->GetComponent<engine::Spinner>());
}

}  // namespace
}  // namespace content::testing
