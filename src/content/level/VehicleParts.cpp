/*
 * Answers repeated vehicle lookups from two kept entries: both queries go through Find, which
 * rechecks a kept component and searches the object again if it is gone.
 */
#include "content/level/VehicleParts.h"

#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleDrive.h"

namespace content {

VehicleParts::Entry* VehicleParts::Find(engine::SceneObject& object,
                                        vehicle::VehicleDrive*& drive) {
  Entry* entry = nullptr;
  for (Entry& e : entries_)
    if (e.object == &object) entry = &e;
  if (entry) {
    drive = entry->drive.get();
    // A match that fails this test falls through and refills its own entry, so no object ever
    // holds two.
    if (drive && !drive->isDestroyed() && drive->gameObject() == &object) return entry;
  } else {
    entry = &entries_[next_];
    next_ = (next_ + 1) % entries_.size();
  }
  drive = object.GetComponent<vehicle::VehicleDrive>();
  *entry = Entry{};
  // The entry is already blank here, so an object without a vehicle is searched again on every
  // call.
  if (!drive) return nullptr;
  entry->object = &object;
  entry->drive = drive;
  return entry;
}

vehicle::VehicleDrive* VehicleParts::Drive(engine::SceneObject& object) {
  vehicle::VehicleDrive* drive = nullptr;
  return Find(object, drive) ? drive : nullptr;
}

TruckGearLayout VehicleParts::Gear(engine::SceneObject& truck) {
  vehicle::VehicleDrive* drive = nullptr;
  Entry* e = Find(truck, drive);
  if (!e) return ComputeTruckGearLayout(vehicle::TruckTuning(0));
  // Worked out on first request; refilling the entry clears the flag.
  if (!e->gearKnown) {
    e->gear = ComputeTruckGearLayout(drive->tuning());
    e->gearKnown = true;
  }
  return e->gear;
}

}  // namespace content
