#pragma once
// The level director of the gameplay scene. At creation it reads the level to play, creates
// the truck (and in most levels a car) from their resources, places them, the parking markers
// and the route markers, lays out the coins and starts the driving music. Its stage operations,
// called by the vehicles' parking triggers, move a level on: the car is loaded onto the truck,
// the loaded truck drives to its destination, the car is unloaded and driven to its own place,
// and the level completes. Per-scene shared instance.
//
// Per-level tables are indexed by the played level - 1 (LevelIndex). Stages:
//   level 1:  truck to its goal -> finished
//   level 2:  car onto the waiting truck -> truck to destination -> car to its place -> finished
//   level 3+: truck to the loading place -> car onto truck -> truck to destination -> car to its
//             place -> finished
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace vehicle {
class FollowCamera;
}

class AutoLoading;

class GameManager : public engine::Component {
 public:
  // Set in the scene. Spawn points give world placements; parking points give their local
  // placement, which the markers take as their world placement.
  std::vector<engine::Ref<engine::SceneObject>> truckSpawnPoints;
  std::vector<engine::Ref<engine::SceneObject>> truckFirstParkingPoints;
  std::vector<engine::Ref<engine::SceneObject>> truckSecParkingPoints;
  std::vector<engine::Ref<engine::SceneObject>> carSpawnPoints;
  std::vector<engine::Ref<engine::SceneObject>> carParkingPoints;
  // Level bonus in coins per level, paid by the level-complete panel.
  std::vector<int> levelReward;
  // Replaced at level start by the created vehicles.
  engine::Ref<engine::SceneObject> car;
  engine::Ref<engine::SceneObject> truck;
  // The truck parking marker (reused for both truck places) and the car parking marker.
  engine::Ref<engine::SceneObject> truckParkFbx;
  engine::Ref<engine::SceneObject> carParkFbx;
  engine::Ref<vehicle::FollowCamera> followCamera;
  // Replaced at level start by the created route-marker set.
  engine::Ref<engine::SceneObject> wayPoints;

  static inline engine::Ref<GameManager> Instance;

  // Parent whose children are the coin places of the level.
  engine::Ref<engine::SceneObject> coinPoints;
  // Guidance mode read by the route line: "truckParking", "carParking" or "carLoading". Set by
  // each stage to the marker that the driven vehicle makes for (none while the car is loaded).
  std::string parking;
  bool isTruckParkingPointActive = false;
  engine::Ref<AutoLoading> autoLoadingScript;
  // Pointing-hand hint shown when the car must be driven to its place; may be absent.
  engine::Ref<engine::SceneObject> handIcon;

  void PlayGame();
  void SpawnTruckOnly();
  void SpawnTruckAndCar();
  void SpawnVehicles();
  void PlaceCoins();
  // Switches the truck's car-loading point (and its auto-load zone) on or off.
  void TruckLoadingPointActive(bool isActive);

  // Stage operations, called when a vehicle has been held on its marker for its wait.
  void LoadCarOnTruck();
  void DriveTruckToDestination();
  void WaitForGateClose();  // runs 2.0 s (game time) after DriveTruckToDestination
  void DriveCarToDestination();
  void LevelComplete();

  void ActiveHand();
  void UnActiveHandIcon();
  // "Level" + level + suffix, through the analytics sender.
  void GameEvents(const std::string& suffix);
  void CustomEvents(const std::string& name);
  void WinPauseAds();
  engine::Transform* TruckParkingPoint();
  static void VehicleActiveUnActiveObject(engine::SceneObject* object, bool isActive);

  // The level being played (1 to 20), read at creation.
  int level() const { return level_; }

  static constexpr float kGateCloseSeconds = 2.0f;
  static constexpr int kCarModels = 5;  // "Cars/car0" .. "Cars/car4"

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // The entry of a per-level table for the played level, or null (with an error line).
  engine::SceneObject* PointOf(const std::vector<engine::Ref<engine::SceneObject>>& points,
                               const char* table) const;
  engine::SceneObject* CreateTruck();
  engine::SceneObject* CreateCar();
  void CreateWayPoints(int shownGroup);
  void ShowRouteGroup(int hide, int show);
  void PlaceMarker(engine::SceneObject* marker, engine::SceneObject* point);
  void Follow(engine::SceneObject* target, float distance, float height);

  int level_ = 1;  // the played level, read once at creation
};
