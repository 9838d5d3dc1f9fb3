#pragma once
// The vehicle component of the player's truck and car: a raycast-wheel vehicle on the rigid
// body of its object. It needs a Rigidbody on the same object (BuildVehicle adds one with the
// chassis colliders and the wheel objects). While its engine runs, player control is allowed
// and the controller is enabled, it drives from VehicleControls::Read(); otherwise the input
// is ignored and the vehicle rolls to a stop and is held there by its brakes. With its rigid
// body kinematic it is held where its object is (also as a child riding another vehicle) and
// drives again from rest when released.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleTuning.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

class VehicleDrive final : public engine::Component {
 public:
  explicit VehicleDrive(const VehicleTuning& tuning = CarTuning(0));
  ~VehicleDrive() override;

  // Starts the engine; nothing if it already runs.
  void StartEngine();
  // Stops the engine at once; the vehicle rolls to a stop.
  void KillEngine();
  bool isEngineRunning() const;

  void SetCanControl(bool canControl);
  bool canControl() const;

  // A disabled controller ignores the driver like a stopped engine (the wheels still carry the
  // vehicle).
  void SetControllerEnabled(bool enabled);
  bool controllerEnabled() const;

  // Engine running, control allowed and controller enabled.
  bool drivenByPlayer() const;

  const VehicleTuning& tuning() const;
  // Forward speed in m/s (negative backwards) as of the last fixed step.
  float speed() const;
  // Steering angle of the steered wheels, degrees, + right.
  float steerAngle() const;
  // The steering limit at the current speed, degrees.
  float steerLimit() const;
  // The input acted on in the last step (zero while ignored).
  VehicleInput appliedInput() const;
  // Standing still, held by the brakes.
  bool holding() const;
  int wheelCount() const;
  bool wheelOnGround(int index) const;
  // The wheel objects turned and spun by the vehicle (children made by BuildVehicle), in the
  // order of the tuning's wheels; set them when building by hand.
  void SetWheelObject(int index, engine::SceneObject* wheel);

  // Enabled vehicles on objects active in the hierarchy (unordered).
  static const std::vector<VehicleDrive*>& Active();

  struct Impl;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFixedStep() override;
  void OnLateStep() override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vehicle
