#pragma once
// The garage's selection service: which truck is selected and which trucks are unlocked. All
// operations are static and keep no state; the stored keys are the state.
#include "platform/engine/Component.h"

class VehicleController : public engine::Component {
 public:
  static void SetCurrentVehicleId(int id);
  static int GetCurrentVehicleId();
  static void SetVehicleUnlock(int id);
  // True only when the unlock key holds exactly "true".
  static bool IsVehicleUnlock(int id);
};
