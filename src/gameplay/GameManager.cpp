/*
 * Runs a level as a chain of stages that share the truck, the car, the route markers and the
 * guidance mode. PlayGame picks one of three spawn set-ups, and the stage operations then hand
 * over camera, marker, route group and controls to the next vehicle. Stages build on what earlier
 * ones left behind, such as the car parented to the truck or the truck held kinematic, so their
 * order matters. Missing objects are mostly skipped; missing per-level points, the interface and
 * the trunk animation also log an error.
 */
#include "gameplay/GameManager.h"

#include <string>

#include "ads/AdsController.h"
#include "core/AudioClips.h"
#include "core/LevelIndex.h"
#include "core/PlayedTruck.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "gameplay/ArrowFollowtoDestination.h"
#include "gameplay/AutoLoading.h"
#include "gameplay/GameUIController.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scenes.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleDrive.h"
#include "remote/FirebaseHandler.h"

namespace {

constexpr const char* kCarLoadingPoint = "CarLoading";
constexpr int kTrunkChild = 1;  // the truck's child holding the trunk animation

// Route groups of the route-marker set.
constexpr int kTruckToLoading = 0;
constexpr int kCarOntoTruck = 1;
constexpr int kTruckToDestination = 2;
constexpr int kCarToPlace = 3;

// Camera placements behind the car and behind the truck.
constexpr float kCarCameraDistance = 6, kCarCameraHeight = 2;
constexpr float kTruckCameraDistance = 11, kTruckCameraHeight = 3.2f;

// Guidance modes of the route line: whose marker it leads to ("carLoading" shows no path).
constexpr const char* kGuideTruck = "truckParking";
constexpr const char* kGuideLoading = "carLoading";
constexpr const char* kGuideCar = "carParking";

// Deactivate, move to the point's world placement, activate again.
void PlaceAt(engine::SceneObject* object, engine::SceneObject* point) {
  if (!object || !point) return;
  // The object ends up active even if it was inactive before, whereas a missing point leaves both
  // its placement and its state untouched.
  object->SetActive(false);
  object->transform().SetPositionAndRotation(point->transform().position(),
                                             point->transform().rotation());
  object->SetActive(true);
}

void Drive(engine::SceneObject* vehicleObject) {
  auto* drive = vehicleObject ? vehicleObject->GetComponent<vehicle::VehicleDrive>() : nullptr;
  if (!drive) return;
  drive->StartEngine();
  drive->SetCanControl(true);
  drive->SetControllerEnabled(true);
}

void PlayTrunk(engine::SceneObject* truck, const char* clip) {
  // The child count is checked before the child is fetched; a missing truck, child or animation
  // all end in the same error line.
  engine::SceneObject* holder =
      truck && truck->childCount() > kTrunkChild ? truck->GetChild(kTrunkChild) : nullptr;
  auto* animation = holder ? holder->GetComponent<engine::Animation>() : nullptr;
  if (animation)
    animation->Play(clip);
  else
    engine::Log::Error(std::string("The truck has no trunk animation for \"") + clip + "\"");
}

GameUIController* Ui() {
  GameUIController* ui = GameUIController::Instance.get();
  if (!ui) engine::Log::Error("No in-game interface in the gameplay scenes");
  return ui;
}

void Say(const std::string& line) {
  if (GameUIController* ui = Ui()) ui->ShowDialogue(line);
}

}  // namespace

void GameManager::OnCreate() {
  if (!Instance) Instance = this;
  PlayGame();
  PlaceCoins();
  if (SoundController::instance)
    SoundController::instance->GamePlayMusic(AudioClips::gamePlay, 0.4f);
}

void GameManager::OnStart() {
  // The bottom centre, between the steering controls and the pedals: the top right holds the
  // coin counter.
  if (AdsController* ads = AdsController::Instance())
    ads->ChangeBannerPosition(BannerPosition::Bottom);
}

void GameManager::PlayGame() {
  // Must come first: PointOf, CreateWayPoints and GameEvents all work from level_.
  level_ = LevelIndex::CheckedLevel();
  if (level_ == 1) {
    engine::Log::Info("First Run");
    SpawnTruckOnly();
  } else if (level_ == 2) {
    engine::Log::Info("Second Run");
    SpawnTruckAndCar();
  } else {
    engine::Log::Info("Third Run");
    SpawnVehicles();
  }
}

engine::SceneObject* GameManager::PointOf(
    const std::vector<engine::Ref<engine::SceneObject>>& points, const char* table) const {
  // Level 1 reads entry 0. A level of 0 would wrap to a huge index, which the bounds check below
  // turns into the same null and error line as a short table.
  const size_t index = static_cast<size_t>(level_ - 1);
  engine::SceneObject* point = index < points.size() ? points[index].get() : nullptr;
  if (!point)
    engine::Log::Error(std::string("No ") + table + " entry for level " + std::to_string(level_));
  return point;
}

engine::SceneObject* GameManager::CreateTruck() {
  truck = engine::Instantiate("Trucks/truck" + std::to_string(PlayedTruck::CheckedId()));
  PlaceAt(truck.get(), PointOf(truckSpawnPoints, "truckSpawnPoints"));
  return truck.get();
}

// Only creates the car and leaves placing it to the caller, whereas CreateTruck places the truck
// itself.
engine::SceneObject* GameManager::CreateCar() {
  const int id = engine::Random::Range(0, kCarModels);
  car = engine::Instantiate("Cars/car" + std::to_string(id));
  return car.get();
}

// For level 3 this loads "Waypoints/Level3Arrows". Only the shown group is switched on; the others
// keep the state they have in the resource.
void GameManager::CreateWayPoints(int shownGroup) {
  wayPoints = engine::Instantiate("Waypoints/Level" + std::to_string(level_) + "Arrows");
  if (wayPoints && wayPoints->childCount() > shownGroup)
    wayPoints->GetChild(shownGroup)->SetActive(true);
}

// Groups are children of the marker set, addressed by index. Each index is checked on its own, so
// a set that lacks the group to show still hides the old one.
void GameManager::ShowRouteGroup(int hide, int show) {
  if (!wayPoints) return;
  if (wayPoints->childCount() > hide) wayPoints->GetChild(hide)->SetActive(false);
  if (wayPoints->childCount() > show) wayPoints->GetChild(show)->SetActive(true);
}

// The marker is shown even without a point and then stays where it was. Local values are copied,
// so marker and point coincide in the world only if their parents have the same placement.
void GameManager::PlaceMarker(engine::SceneObject* marker, engine::SceneObject* point) {
  if (!marker) return;
  marker->SetActive(true);
  if (!point) return;
  marker->transform().setLocalPosition(point->transform().localPosition());
  marker->transform().setLocalRotation(point->transform().localRotation());
}

void GameManager::Follow(engine::SceneObject* target, float distance, float height) {
  if (!followCamera) return;
  // Without a target the camera keeps the one it had, but the distance and height still change.
  if (target) followCamera->SetTarget(target);
  followCamera->SetDistance(distance);
  followCamera->SetHeight(height);
}

// No car is created here, so the steps that need one must cope with what the scene has set.
void GameManager::SpawnTruckOnly() {
  engine::SceneObject* t = CreateTruck();
  Drive(t);
  autoLoadingScript = t ? t->GetComponent<AutoLoading>() : nullptr;
  PlaceMarker(truckParkFbx.get(), PointOf(truckFirstParkingPoints, "truckFirstParkingPoints"));
  CreateWayPoints(kTruckToLoading);
  Follow(t, kTruckCameraDistance, kTruckCameraHeight);
  parking = kGuideTruck;
}

void GameManager::SpawnTruckAndCar() {
  engine::SceneObject* t = CreateTruck();
  // A kinematic body is not pushed by contacts, so the truck stands still while the car drives
  // onto it. WaitForGateClose lifts this again.
  if (auto* body = t ? t->GetComponent<engine::Rigidbody>() : nullptr) body->setIsKinematic(true);
  if (t) PlayTrunk(t, "OpenTrunk");
  autoLoadingScript = t ? t->GetComponent<AutoLoading>() : nullptr;
  engine::SceneObject* c = CreateCar();
  // Needs truck, car and autoLoadingScript to be set already, because it uses all three.
  TruckLoadingPointActive(true);
  PlaceAt(c, PointOf(carSpawnPoints, "carSpawnPoints"));
  Drive(c);
  Follow(c, kCarCameraDistance, kCarCameraHeight);
  CreateWayPoints(kCarOntoTruck);
  parking = kGuideLoading;
}

void GameManager::SpawnVehicles() {
  // The car is placed but gets no controls yet; LoadCarOnTruck hands them over once the truck has
  // reached the loading place.
  PlaceAt(CreateCar(), PointOf(carSpawnPoints, "carSpawnPoints"));
  engine::SceneObject* t = CreateTruck();
  Drive(t);
  autoLoadingScript = t ? t->GetComponent<AutoLoading>() : nullptr;
  PlaceMarker(truckParkFbx.get(), PointOf(truckFirstParkingPoints, "truckFirstParkingPoints"));
  CreateWayPoints(kTruckToLoading);
  Follow(t, kTruckCameraDistance, kTruckCameraHeight);
  parking = kGuideTruck;
}

void GameManager::PlaceCoins() {
  if (!coinPoints) return;
  const std::vector<engine::SceneObject*> places = coinPoints->children();
  // Every child of coinPoints gets one coin at its own placement, so the scene alone decides how
  // many coins a level has.
  for (engine::SceneObject* place : places)
    engine::Instantiate("Coin/coin", place->transform().position(), place->transform().rotation(),
                        place);
}

void GameManager::TruckLoadingPointActive(bool isActive) {
  engine::SceneObject* point = truck ? truck->FindChild(kCarLoadingPoint) : nullptr;
  if (point) point->SetActive(isActive);
  isTruckParkingPointActive = isActive;
  // The car's arrow points at the loading point while that is on, and at the car's parking marker
  // once it is off.
  if (auto* arrow = car ? car->GetComponent<ArrowFollowtoDestination>() : nullptr)
    arrow->lookTransformCar = isActive ? point : carParkFbx.get();
  // The call passes no state, so isTruckParkingPointActive is updated before it.
  if (autoLoadingScript) autoLoadingScript->ActiveUnActiveAutoLoadCollider();
}

void GameManager::LoadCarOnTruck() {
  Say("Now load car on the truck to transport!");
  // Hides the marker at the first place; WaitForGateClose shows it again at the second.
  VehicleActiveUnActiveObject(truckParkFbx.get(), false);
  Follow(car.get(), kCarCameraDistance, kCarCameraHeight);
  Drive(car.get());
  ShowRouteGroup(kTruckToLoading, kCarOntoTruck);
  TruckLoadingPointActive(true);
  parking = kGuideLoading;
}

void GameManager::DriveTruckToDestination() {
  TruckLoadingPointActive(false);
  // As a child of the truck the car travels with it, until DriveCarToDestination detaches it.
  if (car && truck) car->SetParent(truck.get(), true);
  Follow(truck.get(), kTruckCameraDistance, kTruckCameraHeight);
  if (truck) PlayTrunk(truck.get(), "CloseTrunk");
  // Camera and trunk change at once, while the marker, the route and the truck's controls wait 2.0
  // s for the gate.
  Invoke(
      "WaitForGateClose", [this] { WaitForGateClose(); }, kGateCloseSeconds);
}

void GameManager::WaitForGateClose() {
  Say("Drive truck to transport the car to other location");
  if (truckParkFbx) {
    truckParkFbx->SetActive(true);
    // Activating the object does not enable a component that was disabled by itself, so the box is
    // switched on separately.
    if (auto* box = truckParkFbx->GetComponent<engine::BoxCollider>()) box->setEnabled(true);
  }
  PlaceMarker(truckParkFbx.get(), PointOf(truckSecParkingPoints, "truckSecParkingPoints"));
  // Has to be lifted before the truck can drive, since forces do not move a kinematic body.
  if (auto* body = truck ? truck->GetComponent<engine::Rigidbody>() : nullptr)
    body->setIsKinematic(false);
  Drive(truck.get());
  ShowRouteGroup(kCarOntoTruck, kTruckToDestination);
  parking = kGuideTruck;
}

void GameManager::DriveCarToDestination() {
  engine::Log::Info("Drive Car to Destination");
  ActiveHand();
  Say("Drive car to its destination point");
  VehicleActiveUnActiveObject(truckParkFbx.get(), false);
  Follow(car.get(), kCarCameraDistance, kCarCameraHeight);
  PlaceMarker(carParkFbx.get(), PointOf(carParkingPoints, "carParkingPoints"));
  ShowRouteGroup(kTruckToDestination, kCarToPlace);
  parking = kGuideCar;
  // Camera, marker and route are already switched by now; without a car only the steps on the car
  // itself are left out.
  if (!car) return;
  // Detached before its body becomes dynamic, so that the car no longer follows the truck's
  // movement while physics drives it.
  car->SetParent(nullptr, true);
  if (auto* box = car->GetComponentInChildren<engine::BoxCollider>()) box->setEnabled(true);
  if (auto* body = car->GetComponent<engine::Rigidbody>()) {
    body->setIsKinematic(false);
    body->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
  }
  Drive(car.get());
}

void GameManager::LevelComplete() {
  // Switches off the whole camera object, not just its camera component as CameraViewSwitcher
  // does.
  if (followCamera) followCamera->gameObject()->SetActive(false);
  VehicleActiveUnActiveObject(car.get(), false);
  VehicleActiveUnActiveObject(truck.get(), false);
  VehicleActiveUnActiveObject(carParkFbx.get(), false);
  VehicleActiveUnActiveObject(truckParkFbx.get(), false);
  if (SoundController::instance) SoundController::instance->StopMusic();
  // A missing interface or panel does not stop the level event below from being sent.
  if (GameUIController* ui = Ui(); ui && ui->levelCompleteDialog)
    ui->levelCompleteDialog->SetActive(true);
  GameEvents("Completed");
}

void GameManager::ActiveHand() {
  if (handIcon) handIcon->SetActive(true);
}

void GameManager::UnActiveHandIcon() {
  if (handIcon) handIcon->SetActive(false);
}

// On level 3 the suffix "Completed" gives the event "Level3Completed".
void GameManager::GameEvents(const std::string& suffix) {
  CustomEvents("Level" + std::to_string(level_) + suffix);
}

// Without the analytics sender the event is dropped silently.
void GameManager::CustomEvents(const std::string& name) {
  if (FirebaseHandler::instance) FirebaseHandler::instance->_SendEvents(name);
}

void GameManager::WinPauseAds() {
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitialWithLoading();
}

// The pointer refers into the marker object, so callers must check it for null and not keep it
// beyond the marker's life.
engine::Transform* GameManager::TruckParkingPoint() {
  return truckParkFbx ? &truckParkFbx->transform() : nullptr;
}

void GameManager::VehicleActiveUnActiveObject(engine::SceneObject* object, bool isActive) {
  if (object) object->SetActive(isActive);
}
