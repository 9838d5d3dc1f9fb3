#pragma once
// The vehicle component of the car or the truck, and the layout of a truck's loading gear, as
// the level's goal asks for them every fixed step. It keeps what it found for the last two
// objects asked about. A vehicle component found stays its object's first one for as long as
// it lives (components are only ever added after the others, and a destroyed one never comes
// back), and a vehicle's tuning never changes, so what is kept answers as a fresh look would.
// A fresh VehicleParts knows nothing and looks everything up.
#include <array>

#include "content/LoadingGearBuilder.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
}
namespace vehicle {
class VehicleDrive;
}

namespace content {

class VehicleParts {
 public:
  // The object's first live vehicle component, or null.
  vehicle::VehicleDrive* Drive(engine::SceneObject& object);
  // The gear layout for the truck's tuning (for the first truck's when it has no vehicle).
  TruckGearLayout Gear(engine::SceneObject& truck);

 private:
  struct Entry {
    engine::SceneObject* object = nullptr;
    engine::Ref<vehicle::VehicleDrive> drive;
    bool gearKnown = false;
    TruckGearLayout gear;
  };
  // The entry that holds the object's live vehicle component (also given in `drive`), or
  // null when it has none.
  Entry* Find(engine::SceneObject& object, vehicle::VehicleDrive*& drive);

  std::array<Entry, 2> entries_{};
  unsigned next_ = 0;  // the entry a new object replaces
};

}  // namespace content
