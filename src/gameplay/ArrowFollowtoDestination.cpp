/*
 * Shows an arrow while the vehicle's engine runs and turns it towards the car or truck target.
 * OnStart finds the drive and takes the truck marker from the level director; OnUpdate then shows
 * or hides the arrow and turns it each frame. When nothing is drawn, the turn is left with the
 * arrow's transform, which calls back through PlaceDeferredPose.
 */
#include "gameplay/ArrowFollowtoDestination.h"

#include "gameplay/GameManager.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/VehicleDrive.h"

namespace {

engine::SceneObject* ObjectOf(engine::Transform* target) {
  return target ? &target->gameObject() : nullptr;
}

}  // namespace

ArrowFollowtoDestination::~ArrowFollowtoDestination() {
  // DeferPose was given a pointer to this object, so a waiting turn must be withdrawn before it
  // goes.
  WithdrawDeferredPose();
}

void ArrowFollowtoDestination::OnStart() {
  carController = gameObject()->GetComponent<vehicle::VehicleDrive>();
  // Without a level director the arrow keeps the target it was given.
  if (GameManager* director = GameManager::Instance.get())
    if (engine::Transform* marker = director->TruckParkingPoint()) LookTransformTruck(marker);
}

void ArrowFollowtoDestination::OnUpdate() {
  // Without a drive on the same object the arrow is neither shown, hidden nor turned.
  if (!carController) return;
  if (!carController->isEngineRunning()) {
    UnActiveArrow();
    return;
  }
  FirstTimeActiveArrow();
  if (isCar)
    LookAtCarMethod();
  else
    LookAtTruckMethod();
}

void ArrowFollowtoDestination::LookTransformTruck(engine::Transform* target) {
  lookTransformTruck = ObjectOf(target);
}

void ArrowFollowtoDestination::LookTransfromCar(engine::Transform* target) {
  lookTransformCar = ObjectOf(target);
}

void ArrowFollowtoDestination::FirstTimeActiveArrow() {
  if (arrow) arrow->SetActive(true);
}

void ArrowFollowtoDestination::UnActiveArrow() {
  if (arrow && arrow->activeSelf()) arrow->SetActive(false);
}

void ArrowFollowtoDestination::LookAtCarMethod() {
  TurnTowards(lookTransformCar.get());
}

void ArrowFollowtoDestination::LookAtTruckMethod() {
  TurnTowards(lookTransformTruck.get());
}

void ArrowFollowtoDestination::TurnTowards(engine::SceneObject* target) {
  // With no target the arrow stays visible and keeps its last direction.
  if (!arrow || !target) return;
  // The arrow is for the eye: while nothing draws, it turns when something reads its pose.
  if (engine::Presentation::drawn()) {
    arrow->transform().LookAt(target->transform().position(), engine::kUp);
    return;
  }
  // Kept as a ref, as the target may be gone by the time the pose is read.
  turnTarget_ = target;
  arrow->transform().DeferPose(this);
}

void ArrowFollowtoDestination::PlaceDeferredPose() {
  engine::SceneObject* target = turnTarget_.get();
  // Uses the target's position at the time of the call, not the one it had when the turn was put
  // off.
  if (arrow && target) arrow->transform().LookAt(target->transform().position(), engine::kUp);
}
