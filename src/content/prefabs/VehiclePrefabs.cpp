/*
 * Assembles playable trucks and cars from their tunings and registers them by path. BuildTruck and
 * BuildCar run in a set order on one root: the vehicle, the loading parts, then the body, wheel
 * looks, motor sound and destination arrow. The vehicle must come first because the wheel looks
 * attach to objects it makes, and the truck's gear must precede the later children to keep its
 * place among them. Meshes are shared between instances.
 */
#include "content/prefabs/VehiclePrefabs.h"

#include <algorithm>
#include <array>

#include "content/looks/GuidanceLooks.h"
#include "content/looks/VehicleLooks.h"
#include "core/SoundController.h"
#include "gameplay/ArrowFollowtoDestination.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleTuning.h"

namespace content {

namespace {

// Meshes of every vehicle model, made once and shared by all their instances.
struct VehicleMeshes {
  // Both sets are indexed by tuning id. Only trucks have ramps.
  std::array<engine::MeshPtr, vehicle::kTruckTuningCount> truckBodies, truckRamps, truckWheels;
  std::array<engine::MeshPtr, vehicle::kCarTuningCount> carBodies, carWheels;
};

// The first call makes the meshes of all models, whichever vehicle asked, and later calls return
// the same set. Each tuning needs at least one wheel, as wheels[0] sizes the shared wheel mesh,
// and each truck a first body box, whose width sets the ramp's.
const VehicleMeshes& Meshes() {
  static const VehicleMeshes meshes = [] {
    VehicleMeshes m;
    for (int id = 0; id < vehicle::kTruckTuningCount; ++id) {
      const vehicle::VehicleTuning& t = vehicle::TruckTuning(id);
      m.truckBodies[id] = looks::TruckBodyMesh(id);
      m.truckRamps[id] = looks::TruckRampMesh(id, kRampLength, t.body[0].size.x);
      m.truckWheels[id] = looks::WheelMesh(t.wheels[0].radius, t.wheels[0].width);
    }
    for (int id = 0; id < vehicle::kCarTuningCount; ++id) {
      const vehicle::VehicleTuning& t = vehicle::CarTuning(id);
      m.carBodies[id] = looks::CarBodyMesh(id);
      m.carWheels[id] = looks::WheelMesh(t.wheels[0].radius, t.wheels[0].width);
    }
    return m;
  }();
  return meshes;
}

// Finds the wheels by path, so it must follow BuildVehicle; without that branch the vehicle simply
// gets no wheel meshes.
void AddWheelLooks(engine::SceneObject* root, const engine::MeshPtr& mesh) {
  engine::SceneObject* wheels = root->FindChild("Chassis/Wheels");
  if (!wheels) return;
  for (engine::SceneObject* wheel : wheels->children())
    wheel->AddComponent<engine::MeshRenderer>(mesh, looks::PaintMaterial());
}

void AddBody(engine::SceneObject* root, engine::MeshPtr mesh) {
  engine::SceneObject* body = engine::CreateObject("Body", root);
  body->AddComponent<engine::MeshRenderer>(std::move(mesh), looks::PaintMaterial());
}

// How far above the vehicle's roof the destination arrow floats, and its size: the car's is
// smaller and lower, since its camera follows closer.
constexpr float kTruckArrowAboveRoof = 1.6f, kCarArrowAboveRoof = 0.8f;
constexpr float kCarArrowScale = 0.55f;

// The destination arrow: a child "arrow" (after the truck's animation holder, which stays child
// 1) that the vehicle's ArrowFollowtoDestination shows while the engine runs.
void AddDestinationArrow(engine::SceneObject* root, const vehicle::VehicleTuning& tuning,
                         bool isCar) {
  // The roof is the highest top of the body boxes, and never below 0. A box centred at 1.5 and 2
  // high has its top at 2.5, which puts a truck's arrow at 4.1 and a car's at 3.3.
  float roof = 0;
  for (const vehicle::BodyBox& box : tuning.body)
    roof = std::max(roof, box.center.y + box.size.y * 0.5f);
  engine::SceneObject* arrow = engine::CreateObject("arrow", root);
  arrow->transform().setLocalPosition(
      {0, roof + (isCar ? kCarArrowAboveRoof : kTruckArrowAboveRoof), 0});
  if (isCar) arrow->transform().setLocalScale(engine::Vec3(kCarArrowScale));
  auto* look = arrow->AddComponent<engine::MeshRenderer>(looks::DestinationArrowMesh(),
                                                         looks::DestinationArrowMaterial());
  look->castShadows = false;
  arrow->SetActive(false);
  // The component goes on the root because the arrow itself starts inactive and could not switch
  // itself on.
  auto* follow = root->AddComponent<ArrowFollowtoDestination>();
  follow->arrow = arrow;
  follow->isCar = isCar;
}

}  // namespace

std::string TruckPrefabPath(int id) {
  return "Trucks/truck" + std::to_string(id);
}
std::string CarPrefabPath(int id) {
  return "Cars/car" + std::to_string(id);
}

// The ramp mesh is chosen by the tuning's own id, not by the argument, so an id out of range gets
// the ramp that belongs to the truck it was clamped to.
TruckGearOptions TruckGear(int id) {
  const vehicle::VehicleTuning& tuning = vehicle::TruckTuning(id);  // clamps the id
  TruckGearOptions options;
  options.rampLength = kRampLength;
  options.rampMesh = Meshes().truckRamps[static_cast<size_t>(tuning.id)];
  options.rampMaterial = looks::PaintMaterial();
  return options;
}

// The motor hum, through the sound controller's vehicle group so the effect volume reaches it.
void AddEngineSound(engine::SceneObject* root) {
  auto* sound = root->AddComponent<vehicle::EngineSound>();
  // The mixer group is looked up once, while the vehicle is built, so the sound controller has to
  // exist by then for the effect volume to apply; without one the output is left as it was.
  if (SoundController::instance) sound->output = SoundController::instance->vehicleAudioMixer;
}

// The gear is fitted straight after the vehicle so that its holder becomes child 1, behind the
// chassis; "Body" and "arrow" are appended after it. Code that reaches children by index depends
// on this order.
engine::SceneObject* BuildTruck(int id, engine::SceneObject* parent) {
  const vehicle::VehicleTuning& tuning = vehicle::TruckTuning(id);
  engine::SceneObject* root = engine::CreateObject("truck", parent);
  vehicle::BuildVehicle(root, tuning);
  EquipTruckLoadingGear(root, tuning, TruckGear(id));
  AddBody(root, Meshes().truckBodies[static_cast<size_t>(tuning.id)]);
  AddWheelLooks(root, Meshes().truckWheels[static_cast<size_t>(tuning.id)]);
  AddEngineSound(root);
  AddDestinationArrow(root, tuning, false);
  return root;
}

// Follows the same steps as BuildTruck, but a car gets only the helpers for being loaded, set with
// kCarParkHeight, and the smaller, lower arrow.
engine::SceneObject* BuildCar(int id, engine::SceneObject* parent) {
  const vehicle::VehicleTuning& tuning = vehicle::CarTuning(id);
  engine::SceneObject* root = engine::CreateObject("car", parent);
  vehicle::BuildVehicle(root, tuning);
  EquipCarForLoading(root, kCarParkHeight);
  AddBody(root, Meshes().carBodies[static_cast<size_t>(tuning.id)]);
  AddWheelLooks(root, Meshes().carWheels[static_cast<size_t>(tuning.id)]);
  AddEngineSound(root);
  AddDestinationArrow(root, tuning, true);
  return root;
}

// The ids are captured by value, since each function runs long after its loop; the paths come from
// the same helpers that callers can use to ask for a vehicle.
void RegisterVehiclePrefabs() {
  for (int id = 0; id < vehicle::kTruckTuningCount; ++id)
    engine::Prefabs::Register(TruckPrefabPath(id),
                              [id](engine::SceneObject* parent) { return BuildTruck(id, parent); });
  for (int id = 0; id < vehicle::kCarTuningCount; ++id)
    engine::Prefabs::Register(CarPrefabPath(id),
                              [id](engine::SceneObject* parent) { return BuildCar(id, parent); });
}

}  // namespace content
