/*
 * Reads the stored truck id and replaces an invalid one with 0 instead of clamping it, so with
 * four trucks a stored 7 gives 0, not 3.
 */
#include "core/PlayedTruck.h"

#include <string>

#include "core/StoredKeys.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/VehicleTuning.h"

namespace PlayedTruck {

namespace {
// Ids start at 0, so the count itself is already out of range.
bool IsTruck(int id) {
  return id >= 0 && id < vehicle::kTruckTuningCount;
}
}  // namespace

int Id() {
  const int stored = StoredKeys::Vehicle.Get();
  return IsTruck(stored) ? stored : 0;
}

int CheckedId() {
  const int stored = StoredKeys::Vehicle.Get();
  if (IsTruck(stored)) return stored;
  engine::Log::Error("Stored vehicle " + std::to_string(stored) + " is not a truck from 0 to " +
                     std::to_string(vehicle::kTruckTuningCount - 1) + "; playing truck 0");
  return 0;
}

}  // namespace PlayedTruck
