/*
 * Maps truck ids to stored settings: one integer holds the selection, and one string per id, equal
 * to kVehicleUnlocked or not, tells whether that truck is unlocked.
 */
#include "core/VehicleController.h"

#include "core/StoredKeys.h"

void VehicleController::SetCurrentVehicleId(int id) {
  StoredKeys::Vehicle.Set(id);
}

int VehicleController::GetCurrentVehicleId() {
  return StoredKeys::Vehicle.Get();
}

void VehicleController::SetVehicleUnlock(int id) {
  engine::Prefs::SetString(StoredKeys::VehicleUnlockKey(id), StoredKeys::kVehicleUnlocked);
}

bool VehicleController::IsVehicleUnlock(int id) {
  return engine::Prefs::GetString(StoredKeys::VehicleUnlockKey(id)) == StoredKeys::kVehicleUnlocked;
}
