#pragma once
// The autopilot: drives a vehicle to a goal pose through the player's controls (it writes the
// VehicleControls override, as a player would press pedals and steer). It plans over the
// walkable mesh of the engine's navigation, follows the path by pure pursuit, slows for
// corners, stops inside the goal volume, and backs up when stuck or when the goal lies close
// behind. Tests, benchmarks, the demo and the test driver use it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/vehicle/VehicleInput.h"

namespace vehicle {

class VehicleDrive;

struct AutopilotGoal {
  engine::Vec3 position{0};
  engine::Vec3 forward{0, 0, 1};               // facing wanted at the goal
  engine::Vec3 halfExtents{1.5f, 2.5f, 2.5f};  // the goal volume, in the goal's frame
};

struct AutopilotSettings {
  float cruiseSpeed = 11;      // m/s on open road
  float replanInterval = 2;    // seconds between re-plans
  float replanGoalMove = 1;    // a goal moved farther than this (m) is planned for at once
  float offPathDistance = 5;   // this far off the path (m): plan again from here
  float approachDistance = 5;  // the path ends with this straight run along the goal's facing
  float stuckTime = 1.5f;      // seconds pressing on without moving before backing up
  float reverseTime = 2;       // seconds of backing up when stuck
  float reverseSpeed = 2.5f;   // m/s
  float behindDistance = 12;   // a goal closer than this and behind: back up towards it
  std::uint32_t seed = 1;      // picks the side to back away to when stuck dead straight
};

class Autopilot final : public engine::Component {
 public:
  Autopilot();
  ~Autopilot() override;

  AutopilotSettings settings;

  void SetGoal(const AutopilotGoal& goal);
  void ClearGoal();
  // A source asked every step for the goal (the current marker); while it answers, it wins
  // over SetGoal.
  void SetGoalProvider(std::function<std::optional<AutopilotGoal>()> provider);
  std::optional<AutopilotGoal> goal() const;

  // The vehicle to drive; without one (or once it is gone), the vehicle the player drives.
  void SetVehicle(VehicleDrive* vehicle);
  VehicleDrive* vehicle() const;  // the one driven in the last step

  // Standing inside the goal volume.
  bool arrived() const;
  bool reversing() const;
  const std::vector<engine::Vec3>& path() const;
  int replans() const;
  // Plans again in the next step.
  void Replan();
  VehicleInput lastInput() const;

  static bool Inside(const AutopilotGoal& goal, const engine::Vec3& point);

  // One step of driving: picks the vehicle, plans when due and sets the controls. The component
  // runs it every fixed step; benchmarks call it directly.
  void StepOnce(float dt);

  // Where the test driver's autopilot takes its goal when the command gives no target (the
  // level flow sets it to the current marker).
  static void SetDefaultGoalSource(std::function<std::optional<AutopilotGoal>()> source);
  static std::optional<AutopilotGoal> DefaultGoal();

  struct Impl;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedStep() override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vehicle
