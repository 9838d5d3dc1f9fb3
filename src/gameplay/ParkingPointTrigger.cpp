/*
 * Moves the level on when the vehicle carrying this component enters a trigger, choosing the
 * reaction by the touched object's tag. A parking marker is recorded in parkingFBX, and the
 * routine started next uses it for the confetti and for placing the vehicle. The routine stops the
 * vehicle there, waits, and then calls the level director for the next stage or the end of the
 * level. Coins skip all this and go to the interface.
 */
#include "gameplay/ParkingPointTrigger.h"

#include <string>

#include "core/AudioClips.h"
#include "core/LevelIndex.h"
#include "core/SoundController.h"
#include "gameplay/FireWorks.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameUIController.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/vehicle/VehicleDrive.h"

namespace {

// Index of the child that holds the trunk animation, so the order of the vehicle's children
// matters.
constexpr int kTrunkChild = 1;

void PlaySound(AudioClips clip) {
  if (SoundController::instance) SoundController::instance->PlayOneShot(clip);
}

// The routines call this after their wait, so they use the director present at that moment; with
// none, the error is logged and the stage does not advance.
GameManager* Director() {
  GameManager* director = GameManager::Instance.get();
  if (!director) engine::Log::Error("No level director in the gameplay scene");
  return director;
}

}  // namespace

void ParkingPointTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* touched = other.gameObject();
  const std::string& tag = touched->tag();
  // A held vehicle is not being driven and reaches no marker: this keeps the car that rides on
  // the truck (its cabin box still solid) from taking the truck's destination marker.
  if (IsHeld() && (tag == "TruckParking" || tag == "CarLoading" || tag == "CarParking")) {
    engine::Log::Info("\"" + gameObject()->name() + "\" is held; marker \"" + touched->name() +
                      "\" left for the driven vehicle");
    return;
  }
  if (tag == "TruckParking") {
    Reach(other);
    GameManager* director = GameManager::Instance.get();
    const int level = director ? director->level() : LevelIndex::Level();
    // Level 1 ends at the truck's marker, and level 2 goes straight to the car's drive. On other
    // levels the truck's first stop finds isCarLoaded at 0 and loads the car; that routine raises
    // it to 1, so the next stop counts as the destination.
    if (level == 1) {
      StartRoutine(FirstLevelParking());
      return;
    }
    if (level == 2) {
      StartRoutine(TruckParkedAtDestination());
      return;
    }
    engine::Log::Info("is Car Loaded" + std::to_string(isCarLoaded));
    StartRoutine(isCarLoaded == 0 ? TruckParkedForloading() : TruckParkedAtDestination());
  }
  if (tag == "CarLoading") {
    Reach(other);
    StartRoutine(CarLoaded());
  }
  if (tag == "CarParking") {
    Reach(other);
    StartRoutine(CarParkedAtDestination());
  }
  // Coins are not among the tags refused above, so a held vehicle still collects them.
  if (tag == "coin") {
    PlaySound(AudioClips::coinPick);
    touched->SetActive(false);
    if (GameUIController* ui = GameUIController::Instance.get())
      ui->CoinCollect();
    else
      engine::Log::Error("No in-game interface to count the coin");
  }
  engine::Log::Info("CarLoding :" + std::to_string(isCarLoaded));
}

// Must run before the routine starts, because Confetti and SetDown read parkingFBX. Only the
// collider is disabled, which keeps the marker from triggering again while its object stays
// available.
void ParkingPointTrigger::Reach(engine::Collider& marker) {
  marker.setEnabled(false);
  parkingFBX = marker.gameObject();
}

// A kinematic body is the mark of a held vehicle, as Hold and CarLoaded set it; a vehicle without
// a Rigidbody never counts as held.
bool ParkingPointTrigger::IsHeld() const {
  auto* body = gameObject()->GetComponent<engine::Rigidbody>();
  return body && body->isKinematic();
}

void ParkingPointTrigger::Hold() {
  if (auto* drive = gameObject()->GetComponent<vehicle::VehicleDrive>()) {
    drive->KillEngine();
    drive->SetCanControl(false);
  }
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->setIsKinematic(true);
}

// Takes x, z and rotation from the marker. Without a height the vehicle keeps its own y: at y 1.2,
// with the marker at (10, 0, 20), it lands at (10, 1.2, 20).
void ParkingPointTrigger::SetDown(std::optional<float> height) {
  if (!parkingFBX) return;
  const engine::Transform& marker = parkingFBX->transform();
  const engine::Vec3 at = marker.position();
  engine::Transform& own = transform();
  own.SetPositionAndRotation({at.x, height.value_or(own.position().y), at.z}, marker.rotation());
}

void ParkingPointTrigger::Confetti(bool fountain) {
  auto* fireWorks = parkingFBX ? parkingFBX->GetComponent<FireWorks>() : nullptr;
  if (!fireWorks) return;
  if (fountain) {
    fireWorks->PlayConfettiFountain();
    if (fireWorks->cameraRot) fireWorks->cameraRot->SetActive(true);
  } else {
    fireWorks->PlayConfettiExplosion();
  }
}

void ParkingPointTrigger::PlayTrunk(const char* clip) {
  engine::SceneObject* holder =
      gameObject()->childCount() > kTrunkChild ? gameObject()->GetChild(kTrunkChild) : nullptr;
  if (auto* animation = holder ? holder->GetComponent<engine::Animation>() : nullptr)
    animation->Play(clip);
  else
    engine::Log::Error("\"" + gameObject()->name() + "\" has no trunk animation");
}

engine::Routine ParkingPointTrigger::TruckParkedForloading() {
  PlaySound(AudioClips::carParked);
  PlayTrunk("OpenTrunk");
  Confetti(false);
  Hold();
  SetDown();
  co_await Wait2Sec;
  // Counted only after the wait, and before the director is asked for the loading stage.
  ++isCarLoaded;
  if (GameManager* director = Director()) director->LoadCarOnTruck();
}

engine::Routine ParkingPointTrigger::CarLoaded() {
  PlaySound(AudioClips::carParked);
  Confetti(false);
  if (auto* drive = gameObject()->GetComponent<vehicle::VehicleDrive>()) {
    drive->KillEngine();
    drive->SetCanControl(false);
  }
  // Only the first box found is disabled; other colliders stay solid, so the IsHeld test is still
  // needed.
  if (auto* box = gameObject()->GetComponentInChildren<engine::BoxCollider>())
    box->setEnabled(false);
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
    body->setIsKinematic(true);
    // Interpolation would keep smoothing the car's pose between physics steps, although it is now
    // placed directly.
    body->setInterpolation(engine::RigidbodyInterpolation::None);
  }
  // The car stands parkHeight above the marker: a marker at y 1 with a parkHeight of 0.5 puts it
  // at 1.5.
  if (parkingFBX) SetDown(parkingFBX->transform().position().y + parkHeight);
  co_await Wait2Sec;
  if (GameManager* director = Director()) director->DriveTruckToDestination();
}

engine::Routine ParkingPointTrigger::TruckParkedAtDestination() {
  PlaySound(AudioClips::carParked);
  PlayTrunk("OpenTrunk");
  Confetti(false);
  Hold();
  SetDown();
  co_await Wait2Sec;
  if (GameManager* director = Director()) director->DriveCarToDestination();
}

engine::Routine ParkingPointTrigger::CarParkedAtDestination() {
  PlaySound(AudioClips::levelComplete);
  Confetti(true);
  SetDown();
  Hold();
  co_await engine::WaitSeconds(kFinalSeconds);
  if (GameManager* director = Director()) director->LevelComplete();
}

engine::Routine ParkingPointTrigger::FirstLevelParking() {
  PlaySound(AudioClips::levelComplete);
  Confetti(true);
  Hold();
  SetDown();
  co_await engine::WaitSeconds(kFinalSeconds);
  if (GameManager* director = Director()) director->LevelComplete();
}
