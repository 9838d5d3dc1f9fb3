/*
 * Sets up the two ends of a one-way trail: trigger volumes where the lane leaves and rejoins the
 * road, and a barrier behind each. The barriers are made first, switched off, because the trigger
 * components are then given pointers to them. The leave trigger gets both barriers, while the two
 * music triggers get just the barrier of their own end.
 */
#include "content/TrailSwitchBuilder.h"

#include <string>

#include "content/looks/DressingLooks.h"
#include "content/looks/VehicleLooks.h"
#include "core/AudioClips.h"
#include "gameplay/TerrainOnTrigger.h"
#include "gameplay/TriggerToTurnTerrainOnOff.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr Vec3 kVolumeSize{11, 5, 2};  // across the lane, up, along it
constexpr float kLaneWidth = 9;
// The barrier stands this far back along the lane from its volume, well behind a truck that
// has just reached the volume.
constexpr float kBarrierBehind = 18;
// Volumes are 2 deep, so the leave volume spans -1 to 1 along the lane and the music volume 3 to
// 5; a truck meets them one after the other.
constexpr float kMusicAhead = 4;  // the music switch, further in along the way
constexpr float kMusicVolume = 0.4f;

SceneObject* Volume(const std::string& name, const char* tag, const Pose& at, float ahead = 0) {
  SceneObject* volume = engine::CreateObject(name);
  volume->setTag(tag);
  // The box is centred on its object, so it is raised by half its height, 2.5, to stand on the
  // gate's ground rather than sink into it.
  volume->transform().SetPositionAndRotation(
      at.position + at.forward() * ahead + Vec3(0, kVolumeSize.y * 0.5f, 0), at.rotation());
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->setIsTrigger(true);
  box->setSize(kVolumeSize);
  return volume;
}

// An inactive barrier across the lane behind the gate `at`.
SceneObject* Barrier(const std::string& name, SceneObject* parent, const Pose& at) {
  SceneObject* barrier = engine::CreateObject(name, parent);
  barrier->transform().SetPositionAndRotation(at.position - at.forward() * kBarrierBehind,
                                              at.rotation());
  barrier->AddComponent<engine::MeshRenderer>(looks::TrailBarrierMesh(kLaneWidth),
                                              looks::PaintMaterial());
  // The collider is a child, so it can be raised without moving the mesh. With its centre at 1 and
  // a height of 2 it reaches from the ground to 2, and it is half a unit wider than the lane on
  // each side.
  SceneObject* solid = engine::CreateObject("Collider", barrier);
  solid->transform().setLocalPosition({0, 1, 0});
  solid->AddComponent<engine::BoxCollider>()->setSize({kLaneWidth + 1, 2, 0.6f});
  barrier->SetActive(false);
  return barrier;
}

}  // namespace

bool BuildTrailSwitches(const LevelSpec& level, SceneObject* environment, SceneObject* offRoad) {
  // Both gates are needed. This check comes before any object is made, so a level with just one of
  // them leaves nothing behind and the dereferences below always have a value.
  if (!level.trailLeave || !level.trailRejoin) return false;
  SceneObject* barriers = engine::CreateObject("TrailBarriers");
  SceneObject* offTerrainCol = Barrier("offTerrainCol", barriers, *level.trailLeave);
  SceneObject* onTerrainCol = Barrier("onTerrainCol", barriers, *level.trailRejoin);

  auto* leave =
      Volume("TrailLeave", "OffRoad", *level.trailLeave)->AddComponent<TerrainOnTrigger>();
  leave->offRoadEnv = offRoad;
  leave->offTerrainCol = offTerrainCol;
  leave->onTerrainCol = onTerrainCol;
  leave->environment = environment;

  auto* birds = Volume("TrailLeaveMusic", "OffRoad", *level.trailLeave, kMusicAhead)
                    ->AddComponent<TriggerToTurnTerrainOnOff>();
  birds->offRoadEnv = offRoad;
  birds->TerrainCol = offTerrainCol;
  birds->isTerrainOnOff = true;
  birds->clips = AudioClips::birdsAmbience;
  birds->volume = kMusicVolume;

  // The same component as the birdsong switch, with the flag reversed and the rejoin barrier in
  // place of the leave one.
  auto* road = Volume("TrailRejoin", "ONRoad", *level.trailRejoin)
                   ->AddComponent<TriggerToTurnTerrainOnOff>();
  road->offRoadEnv = offRoad;
  road->TerrainCol = onTerrainCol;
  road->isTerrainOnOff = false;
  road->clips = AudioClips::gamePlay;
  road->volume = kMusicVolume;
  return true;
}

}  // namespace content
