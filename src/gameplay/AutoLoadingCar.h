#pragma once
// On the car: entering a truck's auto-load zone (tagged "AutoLoading") asks the truck's
// AutoLoading, found on the zone object or above it, to snap the car onto the deck.
#include "platform/engine/Component.h"

class AutoLoadingCar : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
