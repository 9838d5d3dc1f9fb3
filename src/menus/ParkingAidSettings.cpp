/*
 * Copies the stored flags to the switches on each showing and writes a flag back when its switch
 * is flipped.
 */
#include "menus/ParkingAidSettings.h"

#include "core/StoredKeys.h"
#include "menus/MenuActions.h"

void ParkingAidSettings::OnEnable() {
  // Any nonzero value counts as on. A notifying set would run the handler, playing a click and
  // storing the value again.
  if (sensorsToggle) sensorsToggle->SetIsOnWithoutNotify(StoredKeys::ParkingSensors.Get() != 0);
  if (distanceToggle) distanceToggle->SetIsOnWithoutNotify(StoredKeys::DistanceReadout.Get() != 0);
}

void ParkingAidSettings::SensorsSwitch(bool on) {
  menu_actions::PlayButton();
  StoredKeys::ParkingSensors.Set(on ? 1 : 0);
}

void ParkingAidSettings::DistanceSwitch(bool on) {
  menu_actions::PlayButton();
  StoredKeys::DistanceReadout.Set(on ? 1 : 0);
}
