/*
 * Turns a MarkerSpec into a parking bay: a trigger box, optional painted visuals, four confetti
 * emitters and a celebration camera. BuildParkingMarker makes the root and its FireWorks first,
 * because the emitters hang below the one and are listed in the other. The emitters, the camera
 * and finally the root are left inactive, so a new marker waits until other code switches it on.
 */
#include "content/MarkerBuilder.h"

#include "content/ParkingSignBuilder.h"
#include "content/level/PoseFollower.h"
#include "content/looks/MarkerLooks.h"
#include "content/looks/VehicleLooks.h"
#include "gameplay/FireWorks.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

using engine::SceneObject;
using engine::Vec3;

MarkerSpec TruckParkingMarkerSpec() {
  // Along z the trigger reaches 2 from the middle, while the painted bay reaches 6.5.
  return {"truckParkFbx", "TruckParking", {4.2f, 13}, {3, 3, 4}, true};
}

MarkerSpec CarParkingMarkerSpec() {
  return {"carParkFbx", "CarParking", {3.2f, 6}, {2, 2.5f, 2.5f}, true};
}

SceneObject* AddConfetti(FireWorks& fireWorks, SceneObject* parent, std::string name,
                         Vec3 localPosition, engine::ParticleEmitter::Kind kind) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  object->transform().setLocalPosition(localPosition);
  auto* emitter = object->AddComponent<engine::ParticleEmitter>();
  emitter->kind = kind;
  // Only a fountain is tuned here; a burst keeps the emitter's own defaults. The kind also picks
  // the FireWorks list below, where whatever is not a Burst counts as a fountain.
  if (kind == engine::ParticleEmitter::Kind::Fountain) {
    emitter->rate = 30;
    emitter->speed = 7;
    emitter->spreadDegrees = 20;
  }
  object->SetActive(false);
  (kind == engine::ParticleEmitter::Kind::Burst ? fireWorks.confettiExplosion
                                                : fireWorks.confettiFountain)
      .push_back(object);
  return object;
}

SceneObject* BuildParkingMarker(const MarkerSpec& marker, SceneObject* parent) {
  SceneObject* root = engine::CreateObject(marker.name, parent);
  root->setTag(marker.tag);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->setIsTrigger(true);
  box->setSize(marker.volume);
  // Lifted by half its height so that it stands on the ground: a volume 3 high spans y 0 to 3.
  box->setCenter({0, marker.volume.y * 0.5f, 0});
  auto* fireWorks = root->AddComponent<FireWorks>();

  if (marker.visuals) {
    root->AddComponent<engine::MeshRenderer>(looks::MarkerFrameMesh(marker.bay),
                                             looks::PaintMaterial());
    auto* glow = engine::CreateObject("Glow", root)
                     ->AddComponent<engine::MeshRenderer>(looks::MarkerGlowMesh(marker.bay, 2.5f),
                                                          looks::MarkerGlowMaterial());
    glow->glow = true;
    glow->castShadows = false;
    content::AddParkingSign(root, marker.bay);
  }

  // Half the bay gives its corners: for the truck h is (2.1, 6.5). Bursts take one diagonal and
  // fountains the other.
  const engine::Vec2 h = marker.bay * 0.5f;
  using Kind = engine::ParticleEmitter::Kind;
  AddConfetti(*fireWorks, root, "ConfettiBurst0", {-h.x, 0.2f, h.y}, Kind::Burst);
  AddConfetti(*fireWorks, root, "ConfettiBurst1", {h.x, 0.2f, -h.y}, Kind::Burst);
  AddConfetti(*fireWorks, root, "ConfettiFountain0", {h.x, 0.1f, h.y}, Kind::Fountain);
  AddConfetti(*fireWorks, root, "ConfettiFountain1", {-h.x, 0.1f, -h.y}, Kind::Fountain);

  // Behind one corner and above, looking down at the bay's middle. Once switched on it is the
  // main camera (ahead of the follow camera). It is not the marker's child, so that it still
  // shows the bay behind the level-complete panel after the marker is switched off.
  SceneObject* cameraRot = engine::CreateObject("cameraRot");
  cameraRot->setTag("MainCamera");
  // Scales with the bay: the truck's eye is (5.1, 6.125, -10.5), the car's (4.6, 5.25, -7).
  const Vec3 eye(h.x + 3, 4.5f + 0.25f * h.y, -h.y - 4);
  const Vec3 look = glm::normalize(Vec3(0, 0.8f, 0) - eye);
  auto* follower = cameraRot->AddComponent<PoseFollower>();
  follower->target = root;
  follower->localPosition = eye;
  follower->localRotation = glm::quatLookAtLH(look, engine::kUp);
  // The starting pose is the marker-local one, which is right in the world only for an unturned
  // marker at the origin; the follower holds the same offset relative to the root.
  cameraRot->transform().SetPositionAndRotation(eye, follower->localRotation);
  auto* camera = cameraRot->AddComponent<engine::Camera>();
  camera->depth = -1;
  camera->fieldOfView = 55;
  camera->farClip = 700;
  cameraRot->SetActive(false);
  fireWorks->cameraRot = cameraRot;

  root->SetActive(false);
  return root;
}
