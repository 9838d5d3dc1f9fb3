/*
 * Registers prefab factories and a scene builder, then gives tests short calls to load a level,
 * advance it and read its state. The constructor only registers; the lambdas run later, when a
 * scene is loaded or a prefab is created, so a test changes settings such as tableLength before
 * calling LoadLevel. After the load, the static accessors reach the level's objects through
 * GameManager::Instance without checking it, so a scene with a director must be running. Tests
 * then alternate between causing something, with Contact or Run, and checking it with the state
 * helpers or the log counters.
 */
#pragma once
// A headless gameplay session on the manual clock: the in-game interface's session (the
// program's host assembly, the lasting services, the real "GameControl" scene) with a flat
// ground, the vehicle prefabs equipped with the loading gear and a small "GamePlay" scene. Each
// level i has its own points, 150 m apart along x, so a placement shows which table entry was
// used. Contacts can be made directly (Contact) or by moving bodies into volumes.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/LoadingGearBuilder.h"
#include "content/MarkerBuilder.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/ArrowFollowtoDestination.h"
#include "gameplay/AutoLoading.h"
#include "gameplay/EnvironmentManager.h"
#include "gameplay/FireWorks.h"
#include "gameplay/GameController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameUIController.h"
#include "gameplay/ParkingPointTrigger.h"
#include "gameplay_ui/GameUiFixture.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleTuning.h"

namespace gameplay_testing {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

inline constexpr double kStep = 0.02;  // one fixed step per frame
inline constexpr float kParkHeight = 0.15f;
// Points within one level span x from -15 to +40, so the nearest points of neighbouring levels are
// still 95 m apart, far beyond the tolerances the tests use.
inline constexpr float kLevelSpacing = 150;

inline Quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), engine::kUp);
}

// Where level `level` (1-based) has its points.
struct LevelPoints {
  // Level 1 starts at x = 0, level 3 at 300 and level 20 at 2850.
  static Vec3 Origin(int level) { return {(level - 1) * kLevelSpacing, 0, 0}; }
  static Vec3 TruckSpawn(int level) { return Origin(level); }
  static Vec3 TruckFirst(int level) { return Origin(level) + Vec3(0, 0, 40); }
  static Vec3 TruckSecond(int level) { return Origin(level) + Vec3(40, 0, 40); }
  static Vec3 CarSpawn(int level) { return Origin(level) + Vec3(-15, 0, -15); }
  static Vec3 CarParking(int level) { return Origin(level) + Vec3(40, 0, 80); }
};

class LevelFixture : public gameplay_ui_testing::GameUiFixture {
 protected:
  // The base class is constructed first, so world already exists here; its physics system must
  // exist too, because the result is dereferenced.
  LevelFixture() : physics(*world.GetSystem<engine::PhysicsWorld>()) {
    RegisterPrefabs();
    // Capturing this makes every load read the current tableLength and coinPlaces, so the same
    // test can load differently sized scenes one after another.
    engine::Scenes::Register("GamePlay", [this](engine::Scene&) { BuildGamePlay(); });
  }

  // ---- content ----

  void RegisterPrefabs() {
    // The id is captured by value because the factory runs after this loop has ended.
    for (int id = 0; id < vehicle::kTruckTuningCount; ++id)
      engine::Prefabs::Register("Trucks/truck" + std::to_string(id), [id](SceneObject* parent) {
        SceneObject* root = engine::CreateObject("truck" + std::to_string(id), parent);
        vehicle::BuildVehicle(root, vehicle::TruckTuning(id));
        EquipTruckLoadingGear(root, vehicle::TruckTuning(id));
        return root;
      });
    for (int id = 0; id < vehicle::kCarTuningCount; ++id)
      engine::Prefabs::Register("Cars/car" + std::to_string(id), [id](SceneObject* parent) {
        SceneObject* root = engine::CreateObject("car" + std::to_string(id), parent);
        vehicle::BuildVehicle(root, vehicle::CarTuning(id));
        EquipCarForLoading(root, kParkHeight);
        // The stage tests read lookTransformCar from this component to see where the car is being
        // guided.
        root->AddComponent<ArrowFollowtoDestination>();
        return root;
      });
    engine::Prefabs::Register("Coin/coin", [](SceneObject* parent) {
      SceneObject* coin = engine::CreateObject("coin", parent);
      coin->setTag("coin");
      auto* sphere = coin->AddComponent<engine::SphereCollider>();
      sphere->setIsTrigger(true);
      sphere->setRadius(0.7f);
      return coin;
    });
    // The count is fixed at 20 rather than tied to tableLength, so level 8 still has its route set
    // when the tables hold only 5 entries.
    for (int level = 1; level <= 20; ++level)
      engine::Prefabs::Register(
          "Waypoints/Level" + std::to_string(level) + "Arrows", [](SceneObject* parent) {
            SceneObject* set = engine::CreateObject("Arrows", parent);
            // Groups start hidden, so RouteGroup gives -1 until one is switched on; the indices 0
            // to 3 match the stages the tests expect.
            for (int g = 0; g < 4; ++g)
              engine::CreateObject("Group" + std::to_string(g), set)->SetActive(false);
            return set;
          });
  }

  static SceneObject* Point(const std::string& name, SceneObject* parent, Vec3 at, float yaw = 0) {
    SceneObject* p = engine::CreateObject(name, parent);
    p->transform().SetPositionAndRotation(at, Yaw(yaw));
    return p;
  }

  void BuildGamePlay() {
    SceneObject* ground = engine::CreateObject("Ground");
    // With the size below, the top surface lies at y = 0 and x runs from -200 to 3200, which
    // covers level 20's farthest point at 2890 and the default coin places down to -80.
    ground->transform().setPosition({1500, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({3400, 1, 600});

    SceneObject* environment = engine::CreateObject("Environment");
    environment->SetActive(false);
    SceneObject* offRoad = engine::CreateObject("OffRoadEnv");
    offRoad->SetActive(false);
    auto* env = engine::CreateObject("EnvironmentManager")->AddComponent<EnvironmentManager>();
    env->environment = environment;
    env->offRoadEnv = offRoad;

    SceneObject* camera = engine::CreateObject("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* follow = camera->AddComponent<vehicle::FollowCamera>();

    SceneObject* points = engine::CreateObject("Points");
    SceneObject* truckMarker = BuildParkingMarker(TruckParkingMarkerSpec());
    SceneObject* carMarker = BuildParkingMarker(CarParkingMarkerSpec());
    // Starts hidden, so finding it active later shows that a stage switched it on.
    SceneObject* hand = engine::CreateObject("handIcon");
    hand->SetActive(false);
    SceneObject* coins = engine::CreateObject("coinPoints");
    for (int i = 0; i < coinPlaces; ++i)
      Point("coinPlace" + std::to_string(i), coins, {-60.0f - 10 * i, 1, 20 + 2.0f * i});

    // The tables and references are filled after the component is added, so the director must not
    // need them while it is being added.
    auto* director = engine::CreateObject("GameManager")->AddComponent<GameManager>();
    // Entries are appended in level order, so level n is at index n - 1; with tableLength 5, level
    // 8 would need index 7 and finds no entry.
    for (int level = 1; level <= tableLength; ++level) {
      const std::string n = std::to_string(level);
      director->truckSpawnPoints.push_back(
          Point("truckSpawn" + n, points, LevelPoints::TruckSpawn(level)));
      director->truckFirstParkingPoints.push_back(
          Point("truckFirst" + n, points, LevelPoints::TruckFirst(level)));
      // A yaw of 90 turns local z toward +x, the direction from the first place at (0, 0, 40) to
      // this one at (40, 0, 40).
      director->truckSecParkingPoints.push_back(
          Point("truckSecond" + n, points, LevelPoints::TruckSecond(level), 90));
      director->carSpawnPoints.push_back(
          Point("carSpawn" + n, points, LevelPoints::CarSpawn(level)));
      director->carParkingPoints.push_back(
          Point("carParking" + n, points, LevelPoints::CarParking(level), 180));
      director->levelReward.push_back(100 * level);
    }
    // One truck marker serves both truck places and is moved between them, so tests compare its
    // position with LevelPoints to tell the stages apart.
    director->truckParkFbx = truckMarker;
    director->carParkFbx = carMarker;
    director->followCamera = follow;
    director->coinPoints = coins;
    director->parking = "truckParking";
    director->handIcon = hand;
  }

  // ---- driving the session ----

  // Stores the level (unless nullptr-like kNoLevel) and loads the gameplay scenes.
  static constexpr int kNoLevel = -1000;
  // kNoLevel leaves the stored key untouched rather than deleting it, so a fresh install also
  // needs the key removed first. Each load builds a new scene, so fetch vehicle and marker
  // pointers again afterwards.
  void LoadLevel(int storedLevel) {
    if (storedLevel != kNoLevel) StoredKeys::Level.Set(storedLevel);
    engine::Scenes::Load("GamePlay");
    Step(3);
  }
  void Step(int frames) { Frames(frames, kStep); }
  // Counts clock time, not game time: with the time scale at 0 the frames still pass while the
  // stage waits stand still.
  void Run(double seconds) { Seconds(seconds, kStep); }

  // The contact that physics delivers when the vehicle's body enters the marker's volume.
  void Contact(SceneObject* vehicleObject, SceneObject* marker) {
    // A failed assertion leaves only this helper; the calling test is marked as failed but carries
    // on.
    ASSERT_TRUE(vehicleObject && marker);
    auto* volume = marker->GetComponent<engine::Collider>();
    ASSERT_TRUE(volume);
    // The event is sent directly, so the vehicle need not be anywhere near the marker.
    world.SendTriggerEnter(*vehicleObject, *volume);
  }
  // Moves a vehicle so that its body stands in `at` from the next fixed step on.
  static void Teleport(SceneObject* vehicleObject, Vec3 at) {
    vehicleObject->transform().setPosition(at);
  }

  static GameManager& Director() { return *GameManager::Instance; }
  static SceneObject* Truck() { return GameManager::Instance->truck.get(); }
  // Null in level 1, which has no car; the state helpers below accept that.
  static SceneObject* Car() { return GameManager::Instance->car.get(); }
  static SceneObject* TruckMarker() { return GameManager::Instance->truckParkFbx.get(); }
  static SceneObject* CarMarker() { return GameManager::Instance->carParkFbx.get(); }
  // Finds the child even while it is inactive, so tests can check that it is still hidden.
  static SceneObject* LoadingPoint() { return Truck()->FindChild("CarLoading"); }
  static SceneObject* AutoLoadZone() { return Truck()->FindChild("AutoLoadZone"); }
  static vehicle::FollowCamera& Camera() { return *GameManager::Instance->followCamera; }

  static vehicle::VehicleDrive* Drive(SceneObject* o) {
    return o ? o->GetComponent<vehicle::VehicleDrive>() : nullptr;
  }
  static bool Driven(SceneObject* o) {
    auto* d = Drive(o);
    return d && d->isEngineRunning() && d->drivenByPlayer();
  }
  // Stricter than the opposite of Driven: the body must be kinematic, the engine off and control
  // withdrawn, and an object lacking a body or a drive does not count as held.
  static bool Held(SceneObject* o) {
    auto* body = o ? o->GetComponent<engine::Rigidbody>() : nullptr;
    auto* d = Drive(o);
    return body && body->isKinematic() && d && !d->isEngineRunning() && !d->canControl();
  }
  static bool Active(SceneObject* o) { return o && o->activeInHierarchy(); }
  // A marker that has been used can stay visible with its collider off, so being active alone does
  // not mean it can still be triggered.
  static bool MarkerArmed(SceneObject* marker) {
    return Active(marker) && marker->GetComponent<engine::BoxCollider>()->enabled();
  }
  static ParkingPointTrigger& TriggerOf(SceneObject* o) {
    return *o->GetComponent<ParkingPointTrigger>();
  }
  static engine::Animation& Trunk() {
    // Relies on the trunk being the truck's second child, so a child inserted ahead of it would
    // break this lookup.
    return *Truck()->GetChild(1)->GetComponent<engine::Animation>();
  }
  // The index of the one visible route group, -1 for none, -2 for several.
  static int RouteGroup() {
    SceneObject* set = GameManager::Instance->wayPoints.get();
    if (!set) return -1;
    int shown = -1;
    // If groups 1 and 3 are both on, shown goes from -1 to 1 and then to -2, where it stays
    // however many more are found.
    for (int i = 0; i < set->childCount(); ++i)
      if (set->GetChild(i)->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
  // Leaves out height, so a vehicle settling on its wheels does not count as having moved.
  static float HorizontalDistance(Vec3 a, Vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }

  // Lines shorter than the prefix simply fail to match, since substr stops at their end.
  static int LinesStartingWith(std::uint64_t seq, std::string_view prefix) {
    auto lines = engine::Log::Capture().Since(seq).lines;
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) {
      return std::string_view(l.text).substr(0, prefix.size()) == prefix;
    }));
  }
  static int ErrorLines(std::uint64_t seq) {
    auto lines = engine::Log::Capture().Since(seq).lines;
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](auto& l) { return l.level == engine::LogLevel::Error; }));
  }
  // Take the mark before the action under test; the counters above then look only at lines logged
  // from that point on.
  static std::uint64_t LogMark() { return engine::Log::Capture().NextSeq(); }

  engine::PhysicsWorld& physics;
  int tableLength = 20;  // entries of every per-level table
  int coinPlaces = 3;
};

}  // namespace gameplay_testing
