/*
 * Turns loaded game data into the two gameplay scenes and registers the functions that build them.
 * The gameplay scene is put together in stages: world, per-level points, coins, markers and camera
 * are made first, then handed to the director's fields, and the route line is added last because
 * it reads the director. If the data is absent, a plain text screen replaces the level, while the
 * interface scene is still built with blank opening lines. The stored level number decides which
 * level's coins and marker bays are used; the point tables cover all levels.
 */
#include "content/GameplayScenes.h"

#include <string>
#include <vector>

#include "content/GameData.h"
#include "content/GameSkies.h"
#include "content/GameUiBuilder.h"
#include "content/GuidanceBuilder.h"
#include "content/MarkerBuilder.h"
#include "content/TrailSwitchBuilder.h"
#include "content/level/CurrentGoal.h"
#include "content/prefabs/LevelPrefabs.h"
#include "content/prefabs/VehiclePrefabs.h"
#include "content/world/TreeCanopies.h"
#include "content/world/WorldBuilder.h"
#include "core/LevelIndex.h"
#include "core/StoredKeys.h"
#include "gameplay/EnvironmentManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

using content::GameData;
using content::LevelSpec;
using content::Pose;
using engine::Ref;
using engine::SceneObject;

void SetSkyAndSun() {
  // Reset comes before the assignments, since run after them it would undo the skybox and fog set
  // here.
  engine::RenderSettings::Reset();
  engine::RenderSettings::setSkybox(content::GameSkies().front());
  engine::RenderSettings::fog().start = 90;
  engine::RenderSettings::fog().end = 420;
  SceneObject* sun = engine::CreateObject("Sun");
  sun->transform().setRotation(engine::EulerDegrees(52, 35, 0));
  sun->AddComponent<engine::Light>();
}

// A table of per-level points under a root at the origin; entry n - 1 is level n's.
std::vector<Ref<SceneObject>> PointTable(const char* name, const std::vector<LevelSpec>& levels,
                                         const Pose LevelSpec::*pose) {
  // The `pose` member pointer picks which point of each level is read, so one function fills all
  // five tables. Entries follow the order of `levels`, so the index rule above holds only while
  // that list is sorted by level number without gaps.
  SceneObject* root = engine::CreateObject(name);
  std::vector<Ref<SceneObject>> table;
  for (const LevelSpec& level : levels) {
    SceneObject* point = engine::CreateObject("Level" + std::to_string(level.number), root);
    point->transform().setLocalPosition((level.*pose).position);
    point->transform().setLocalRotation((level.*pose).rotation());
    table.emplace_back(point);
  }
  return table;
}

// Takes one level's coins, unlike the point tables. Names count from zero, so three coins become
// Coin0, Coin1 and Coin2.
SceneObject* CoinPoints(const LevelSpec& level) {
  SceneObject* root = engine::CreateObject("coinPoints");
  int n = 0;
  for (const Pose& coin : level.coins) {
    SceneObject* place = engine::CreateObject("Coin" + std::to_string(n++), root);
    place->transform().SetPositionAndRotation(coin.position, coin.rotation());
  }
  return root;
}

// `layout` is a copy, so setting the bay leaves the caller's spec unchanged. The marker is
// returned inactive and stays hidden until something activates it.
SceneObject* Marker(MarkerSpec layout, engine::Vec2 bay) {
  layout.bay = bay;
  SceneObject* marker = BuildParkingMarker(layout);
  marker->SetActive(false);
  return marker;
}

vehicle::FollowCamera* FollowCameraObject() {
  SceneObject* object = engine::CreateObject("followCamera");
  object->setTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 55;
  // Lies beyond the fog's end at 420, so distant scenery fades out before it is cut off.
  camera->farClip = 700;
  return object->AddComponent<vehicle::FollowCamera>();
}

// Expects to run inside a scene build: components get their fields after AddComponent, so their
// creation steps must wait until the values are in place.
void BuildLevel(const GameData& data) {
  engine::Navigation::SetActive(data.navMesh);
  SetSkyAndSun();
  // The stored number is clamped before the lookup, so a stale or out-of-range value still selects
  // a level.
  const LevelSpec& level = data.Level(LevelIndex::Clamp(StoredKeys::Level.Get()));

  SceneObject* environment = content::BuildTownSet(data);
  SceneObject* offRoad = content::BuildOffRoadSet(data);
  // One environment start-up per scene: the trail's leave volume in the levels that drive it.
  if (!content::BuildTrailSwitches(level, environment, offRoad)) {
    auto* sets = engine::CreateObject("EnvironmentManager")->AddComponent<EnvironmentManager>();
    sets->environment = environment;
    sets->offRoadEnv = offRoad;
  }

  std::vector<Ref<SceneObject>> truckSpawns =
      PointTable("truckSpawnPoints", data.levels, &LevelSpec::truckSpawn);
  std::vector<Ref<SceneObject>> truckFirst =
      PointTable("truckFirstParkingPoints", data.levels, &LevelSpec::truckFirstParking);
  std::vector<Ref<SceneObject>> truckSecond =
      PointTable("truckSecParkingPoints", data.levels, &LevelSpec::truckSecondParking);
  std::vector<Ref<SceneObject>> carSpawns =
      PointTable("carSpawnPoints", data.levels, &LevelSpec::carSpawn);
  std::vector<Ref<SceneObject>> carParking =
      PointTable("carParkingPoints", data.levels, &LevelSpec::carParking);
  SceneObject* coins = CoinPoints(level);
  SceneObject* truckMarker = Marker(TruckParkingMarkerSpec(), level.truckBay);
  SceneObject* carMarker = Marker(CarParkingMarkerSpec(), level.carBay);
  vehicle::FollowCamera* camera = FollowCameraObject();

  auto* director = engine::CreateObject("GameManager")->AddComponent<GameManager>();
  // The tables are moved, not copied; the local vectors must not be read after this.
  director->truckSpawnPoints = std::move(truckSpawns);
  director->truckFirstParkingPoints = std::move(truckFirst);
  director->truckSecParkingPoints = std::move(truckSecond);
  director->carSpawnPoints = std::move(carSpawns);
  director->carParkingPoints = std::move(carParking);
  // Pushed in the same order as the point tables, so one index finds a level's reward and its
  // points.
  for (const LevelSpec& l : data.levels) director->levelReward.push_back(l.bonus);
  director->truckParkFbx = truckMarker;
  director->carParkFbx = carMarker;
  director->followCamera = camera;
  // The view never comes from inside a parking marker's glow and confetti, and no tree's
  // canopy stands between the camera and the vehicle.
  camera->KeepOutOf(truckMarker);
  camera->KeepOutOf(carMarker);
  camera->SetViewBlockers(content::TreeCanopies(data.world));
  director->coinPoints = coins;
  director->parking = "truckParking";
  // Follows the director because the route line's link reads the car and truck from
  // GameManager::Instance in its own creation step, and gives up if there is no instance.
  content::BuildRouteGuidance();
}

// Missing or bad data: say so on screen rather than start a level that cannot be played.
void BuildDataError(const std::string& error) {
  engine::Log::Error("The gameplay scene cannot be built: " + error);
  SceneObject* cameraObject = engine::CreateObject("followCamera");
  cameraObject->setTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  SceneObject* canvas = engine::CreateObject("contentError");
  canvas->AddComponent<engine::Canvas>();
  SceneObject* label = engine::CreateObject("contentErrorText", canvas);
  auto* rect = label->AddComponent<engine::RectTransform>();
  // With a zero sizeDelta the anchors alone set the size: 90% of the canvas width and 60% of its
  // height, or 1728 by 648 on a 1920x1080 canvas.
  rect->anchorMin = {0.05f, 0.2f};
  rect->anchorMax = {0.95f, 0.8f};
  rect->sizeDelta = {0, 0};
  auto* text = label->AddComponent<engine::Text>();
  text->text = "The game data could not be loaded:\n" + error;
  text->fontSize = 36;
  text->color = engine::colors::kWhite;
}

// One line per level; empty ones when the data could not be read.
std::vector<std::string> OpeningLines(const content::GameDataLoad& load) {
  // Sized up front so that each level has an entry even without data. Lines are placed by level
  // number, not list position: level 3 goes to index 2. Numbers must therefore stay within 1 to
  // kLevelCount.
  std::vector<std::string> lines(content::kLevelCount);
  if (load.data)
    for (const LevelSpec& level : load.data->levels)
      lines[static_cast<size_t>(level.number - 1)] = level.opening;
  return lines;
}

}  // namespace

void BuildGamePlayScene(const content::GameDataLoad& load) {
  // `load.data` may be dereferenced only past this check.
  if (!load.data) return BuildDataError(load.error);
  BuildLevel(*load.data);
}

void RegisterGameplayContent() {
  content::RegisterVehiclePrefabs();
  content::RegisterLevelPrefabs();
  content::InstallCurrentGoalSource();
  // The lambdas run when a scene is loaded, not here, so registering builds nothing and asks for
  // no game data yet.
  engine::Scenes::Register(std::string(kGamePlayScene),
                           [](engine::Scene&) { BuildGamePlayScene(content::ShippedGameData()); });
  engine::Scenes::Register(std::string(kGameControlScene), [](engine::Scene&) {
    BuildGameUi(OpeningLines(content::ShippedGameData()));
  });
}
