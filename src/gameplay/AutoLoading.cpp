#include "gameplay/AutoLoading.h"

#include "gameplay/GameManager.h"
#include "platform/engine/Log.h"

void AutoLoading::ActiveUnActiveAutoLoadCollider() {
  GameManager* director = GameManager::Instance.get();
  if (!director || !autoLoadObj) return;
  autoLoadObj->SetActive(director->isTruckParkingPointActive);
}

void AutoLoading::ChangeNewCarPosition() {
  GameManager* director = GameManager::Instance.get();
  if (!director || !director->car) return;
  engine::Log::Info("ChangePosition");
  if (!changeCarPos) return;
  // The car has no parent while it is loaded, so its local placement is its world placement.
  engine::Transform& car = director->car->transform();
  car.setLocalPosition(changeCarPos->transform().position());
  car.setLocalRotation(changeCarPos->transform().rotation());
}
