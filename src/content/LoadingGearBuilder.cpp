#include "content/LoadingGearBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/MarkerBuilder.h"
#include "gameplay/AutoLoading.h"
#include "gameplay/AutoLoadingCar.h"
#include "gameplay/FireWorks.h"
#include "gameplay/ParkingPointTrigger.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleTuning.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr int kTrunkChild = 1;
constexpr float kOpenOverlap = 0.02f;  // the open ramp tucks this far under the deck's edge
constexpr float kLoadingHeight = 2.0f;
constexpr float kSnapLift = 0.05f;
// How far ahead of the deck's middle a car's front must come before the auto-load zone settles
// it, and a little farther the car-loading point takes it: the snap comes first and the car then
// stands well inside the loading point's box.
constexpr float kZoneReach = 1.4f;
constexpr float kLoadingReach = 1.6f;

engine::Quat AboutX(float degrees) {
  return glm::angleAxis(glm::radians(degrees), engine::kRight);
}

std::shared_ptr<engine::AnimationClip> Swing(const char* name, const TruckGearLayout& l,
                                             bool opening, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  const Vec3 from = opening ? l.closedHinge : l.openHinge;
  const Vec3 to = opening ? l.openHinge : l.closedHinge;
  const float fromAngle = opening ? 0 : l.openAngle;
  const float toAngle = opening ? l.openAngle : 0;
  clip->AddKey("Gate", 0, from, AboutX(fromAngle));
  clip->AddKey("Gate", seconds, to, AboutX(toAngle));
  return clip;
}

// A trigger standing on `position`; its box may lie `ahead` of the object along z.
SceneObject* TriggerBox(const char* name, const char* tag, SceneObject* parent, Vec3 position,
                        Vec3 size, float ahead = 0) {
  SceneObject* object = engine::CreateObject(name, parent);
  object->setTag(tag);
  object->transform().setLocalPosition(position);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->setIsTrigger(true);
  box->setSize(size);
  box->setCenter({0, size.y * 0.5f, ahead});
  return object;
}

// The front part of the free deck, from `reach` ahead of its middle to the cab: a car driven up
// the ramp touches it only once it is nearly in place, so settling it there moves it little
// (the car's half length less the reach).
struct DeckFront {
  float ahead = 0;  // of the deck's middle, to the box's centre
  float length = 0;
};
DeckFront DeckFrontOf(const TruckGearLayout& l, float reach) {
  const float rear = l.deckCentreZ + reach;
  const float length = std::max(0.5f, l.deckFrontZ - rear);
  return {rear + length * 0.5f - l.deckCentreZ, length};
}

}  // namespace

TruckGearLayout ComputeTruckGearLayout(const vehicle::VehicleTuning& tuning,
                                       const TruckGearOptions& options) {
  TruckGearLayout l;
  if (tuning.body.empty()) return l;
  const vehicle::BodyBox& deck = tuning.body[0];
  l.deckTop = deck.center.y + deck.size.y * 0.5f;
  l.deckRearZ = deck.center.z - deck.size.z * 0.5f;
  l.deckFrontZ = deck.center.z + deck.size.z * 0.5f;
  if (tuning.body.size() > 1) {
    const vehicle::BodyBox& cab = tuning.body[1];
    l.deckFrontZ = std::min(l.deckFrontZ, cab.center.z - cab.size.z * 0.5f);
  }
  l.deckWidth = deck.size.x;
  l.deckCentreZ = 0.5f * (l.deckRearZ + l.deckFrontZ);
  l.closedHinge = Vec3(0, l.deckTop, l.deckRearZ - options.closedGap);
  l.openHinge = Vec3(0, l.deckTop, l.deckRearZ + kOpenOverlap);
  const float below = std::asin(std::clamp(l.deckTop / options.rampLength, 0.0f, 1.0f));
  l.openAngle = -(90.0f + glm::degrees(below));
  l.rampFootZ = l.openHinge.z - options.rampLength * std::cos(below);
  return l;
}

TruckGear EquipTruckLoadingGear(SceneObject* truckRoot, const vehicle::VehicleTuning& tuning,
                                const TruckGearOptions& options) {
  TruckGear gear;
  if (!truckRoot) {
    engine::Log::Error("EquipTruckLoadingGear needs a truck object");
    return gear;
  }
  const TruckGearLayout l = ComputeTruckGearLayout(tuning, options);
  gear.layout = l;
  truckRoot->setTag("Player");
  gear.trigger = truckRoot->AddComponent<ParkingPointTrigger>();

  // The trunk: animation holder at child index 1 with the gate below it.
  gear.trunk = engine::CreateObject("Trunk", truckRoot);
  gear.trunk->SetSiblingIndex(std::min(kTrunkChild, truckRoot->childCount() - 1));
  gear.gate = engine::CreateObject("Gate", gear.trunk);
  gear.gate->transform().setLocalPosition(l.closedHinge);
  auto* gateBody = gear.gate->AddComponent<engine::Rigidbody>();
  gateBody->setIsKinematic(true);
  gateBody->setMass(150);
  auto* ramp = gear.gate->AddComponent<engine::BoxCollider>();
  ramp->setSize({l.deckWidth, options.rampLength, options.rampThickness});
  ramp->setCenter({0, options.rampLength * 0.5f, -options.rampThickness * 0.5f});
  if (options.rampMesh)
    gear.gate->AddComponent<engine::MeshRenderer>(options.rampMesh, options.rampMaterial);
  auto* animation = gear.trunk->AddComponent<engine::Animation>();
  animation->AddClip(Swing(kTrunkClipOpen, l, true, options.swingSeconds));
  animation->AddClip(Swing(kTrunkClipClose, l, false, options.swingSeconds));

  // The car-loading point: the car is set down on the deck's middle; it reacts once the car is
  // up on the deck and nearly there.
  const DeckFront loadingBox = DeckFrontOf(l, kLoadingReach);
  gear.carLoading = TriggerBox("CarLoading", "CarLoading", truckRoot, {0, l.deckTop, l.deckCentreZ},
                               {l.deckWidth, kLoadingHeight, loadingBox.length}, loadingBox.ahead);
  auto* fireWorks = gear.carLoading->AddComponent<FireWorks>();
  const float side = l.deckWidth * 0.5f + 0.1f;
  using Kind = engine::ParticleEmitter::Kind;
  AddConfetti(*fireWorks, gear.carLoading, "ConfettiBurst0", {-side, 0.3f, 0}, Kind::Burst);
  AddConfetti(*fireWorks, gear.carLoading, "ConfettiBurst1", {side, 0.3f, 0}, Kind::Burst);
  gear.carLoading->SetActive(false);

  // The auto-loading assist: snap point and zone.
  gear.snapPoint = engine::CreateObject("ChangeCarPos", truckRoot);
  gear.snapPoint->transform().setLocalPosition({0, l.deckTop + kSnapLift, l.deckCentreZ});
  const DeckFront zoneBox = DeckFrontOf(l, kZoneReach);
  gear.autoLoadZone =
      TriggerBox("AutoLoadZone", "AutoLoading", truckRoot, {0, l.deckTop, l.deckCentreZ},
                 {l.deckWidth, kLoadingHeight, zoneBox.length}, zoneBox.ahead);
  gear.autoLoadZone->SetActive(false);
  gear.autoLoading = truckRoot->AddComponent<AutoLoading>();
  gear.autoLoading->changeCarPos = gear.snapPoint;
  gear.autoLoading->autoLoadObj = gear.autoLoadZone;
  return gear;
}

ParkingPointTrigger* EquipCarForLoading(SceneObject* carRoot, float parkHeight) {
  if (!carRoot) {
    engine::Log::Error("EquipCarForLoading needs a car object");
    return nullptr;
  }
  carRoot->setTag("Player");
  carRoot->AddComponent<AutoLoadingCar>();
  auto* trigger = carRoot->AddComponent<ParkingPointTrigger>();
  trigger->parkHeight = parkHeight;
  return trigger;
}
