/*
 * Keeps truck numbers within the list, by falling back to 0 or by wrapping around.
 */
#include "menus/TruckOnShow.h"

#include <string>

#include "core/VehicleController.h"
#include "platform/engine/Log.h"

namespace truck_on_show {

int Selected(int count, bool report) {
  const int stored = VehicleController::GetCurrentVehicleId();
  if (stored >= 0 && stored < count) return stored;
  if (report)
    engine::Log::Error("Stored truck " + std::to_string(stored) + " is not one of the " +
                       std::to_string(count) + " trucks; showing truck 0");
  return 0;
}

int Wrap(int value, int count) {
  if (count <= 0) return 0;
  // The C++ remainder takes the sign of the value: -1 % 5 is -1, and adding 5 gives 4, the last
  // truck.
  const int r = value % count;
  return r < 0 ? r + count : r;
}

}  // namespace truck_on_show
