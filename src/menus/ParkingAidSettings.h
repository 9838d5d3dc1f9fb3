#pragma once
// The parking aids' switches on the settings panel: the parking sensors and the distance
// readout, each stored at once ("ParkingSensors", "DistanceReadout"; on until switched off) and
// used from the next level on. Showing the panel sets the switches from the store without
// firing them.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Toggle.h"

class ParkingAidSettings : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Toggle> sensorsToggle;
  engine::Ref<engine::Toggle> distanceToggle;

  // Bound to the switches.
  void SensorsSwitch(bool on);
  void DistanceSwitch(bool on);

 protected:
  void OnEnable() override;
};
