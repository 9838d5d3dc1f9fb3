#pragma once
// On each player vehicle (truck and car): reaching a marker ends the current stage of the
// level, touching a coin collects it. A stage ends the same way each time: a sound and
// confetti, the vehicle held and set down on the marker, a wait in game time, then the level
// director's next stage operation. The marker's collider goes off at the contact, so a marker
// reacts once until the director switches it on again. A held vehicle (rigid body kinematic)
// takes no marker.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class ParkingPointTrigger : public engine::Component {
 public:
  // Set in the scene: height above the car-loading point at which the car is set down.
  float parkHeight = 0;

  // Completed car loadings on this vehicle (only the truck's count rises).
  int carLoadings() const { return isCarLoaded; }

  static constexpr float kStageSeconds = 2;
  static constexpr float kFinalSeconds = 4;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine TruckParkedForloading();
  engine::Routine CarLoaded();
  engine::Routine TruckParkedAtDestination();
  engine::Routine CarParkedAtDestination();
  engine::Routine FirstLevelParking();

  bool IsHeld() const;
  // Takes the marker: its collider off, remembered in parkingFBX.
  void Reach(engine::Collider& marker);
  // Engine off, player control off, rigid body kinematic.
  void Hold();
  // Onto the marker's x and z and its rotation, at `height` or the vehicle's own height.
  void SetDown(std::optional<float> height = std::nullopt);
  void Confetti(bool fountain);
  void PlayTrunk(const char* clip);

  int isCarLoaded = 0;
  engine::Ref<engine::SceneObject> parkingFBX;
  engine::WaitSeconds Wait2Sec{kStageSeconds};
};
