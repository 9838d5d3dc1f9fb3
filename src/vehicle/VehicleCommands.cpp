/*
 * Answers the "autopilot" and "drive" commands with JSON. Both act on shared state: one autopilot
 * object found by name, and the input override in VehicleControls. Each command takes over from
 * the other, since "drive" disables the autopilot before it sets or clears the override, and
 * switching the autopilot off clears the override as well. Bad fields are reported by throwing
 * DriverError.
 */
#include "vehicle/VehicleCommands.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/DriverCommands.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"

namespace vehicle {

using Json = nlohmann::json;
using engine::DriverError;
using engine::Vec3;
namespace driver = engine::driver;

namespace {

constexpr const char* kAutopilotObject = "DriverAutopilot";

float Number(const Json& command, const char* field, float fallback) {
  return driver::OptionalFloat(command, field).value_or(fallback);
}

// An absent field gives nullopt, so callers can tell it from a vector of zeros.
std::optional<Vec3> OptionalVec3(const Json& command, const char* field) {
  if (!driver::HasField(command, field)) return std::nullopt;
  return driver::Vec3Field(command, field);
}

bool OptionalBool(const Json& command, const char* field, bool fallback) {
  return driver::HasField(command, field) ? driver::BoolField(command, field) : fallback;
}

// Finds the one autopilot object by its name. With `create` false it returns null rather than
// making one, so asking for the state or switching off adds nothing to the scene.
Autopilot* DriverAutopilot(bool create) {
  if (engine::SceneObject* o = engine::FindObject(kAutopilotObject, true))
    if (auto* pilot = o->GetComponent<Autopilot>()) return pilot;
  if (!create) return nullptr;
  engine::SceneObject* o = engine::CreateObject(kAutopilotObject);
  engine::KeepAcrossScenes(o);  // it drives on through stage and scene changes
  return o->AddComponent<Autopilot>();
}

// Accepts null, which reads as off, without a vehicle and not arrived. "target" is present only
// while the autopilot has a goal.
Json Status(const Autopilot* pilot) {
  Json answer{{"on", pilot && pilot->isActiveAndEnabled()}};
  VehicleDrive* v = pilot ? pilot->vehicle() : nullptr;
  answer["vehicle"] = v ? Json(v->gameObject()->name()) : Json(nullptr);
  answer["arrived"] = pilot && pilot->arrived();
  if (pilot)
    if (auto g = pilot->goal()) answer["target"] = driver::ToJson(g->position);
  return answer;
}

// Without "on" this only reports; false switches off; true starts afresh. When starting, the
// fields are read and checked before the autopilot is created or altered, so a command refused
// here leaves a running one as it was.
Json AutopilotCommand(const Json& command) {
  if (!driver::HasField(command, "on")) return Status(DriverAutopilot(false));
  if (!driver::BoolField(command, "on")) {
    Autopilot* pilot = DriverAutopilot(false);
    if (pilot) pilot->setEnabled(false);
    // Done even when no autopilot exists, so inputs held by an earlier "drive" are let go too.
    VehicleControls::ClearOverride();
    return Status(pilot);
  }
  const std::optional<Vec3> target =
      driver::HasField(command, "target")
          ? std::optional<Vec3>(driver::PositionField(command, "target"))
          : std::nullopt;
  const std::optional<Vec3> facing = OptionalVec3(command, "facing");
  const std::optional<Vec3> size = OptionalVec3(command, "size");
  if (!target && !Autopilot::DefaultGoal())
    throw DriverError("no goal marker yet: give \"target\":[x,y,z]");
  if (size && (size->x <= 0 || size->y <= 0 || size->z <= 0))
    throw DriverError("field \"size\" must be positive");
  // The range is that of 32 unsigned bits, so the cast further down loses nothing. Left out, the
  // seed is 1, which makes repeated runs start from the same one.
  const long long seed =
      driver::HasField(command, "seed") ? driver::IntegerField(command, "seed", 0, 4294967295) : 1;

  Autopilot* pilot = DriverAutopilot(true);
  pilot->settings.seed = static_cast<std::uint32_t>(seed);
  // A fixed target and a goal provider exclude each other: either branch sets one and clears the
  // other, so nothing lingers from an earlier command.
  if (target) {
    AutopilotGoal goal;
    goal.position = *target;
    // A facing of almost no length has no direction, so the goal keeps its default forward.
    if (facing && glm::length(*facing) > 1e-6f) goal.forward = *facing;
    // The command gives full sizes, the goal holds halves: [4, 2, 8] becomes 2, 1, 4.
    if (size) goal.halfExtents = *size * 0.5f;
    pilot->SetGoal(goal);
    pilot->SetGoalProvider(nullptr);
  } else {
    pilot->ClearGoal();
    // Asks for the default goal at each call instead of storing the present one, so a later marker
    // is picked up.
    pilot->SetGoalProvider([] { return Autopilot::DefaultGoal(); });
  }
  pilot->gameObject()->SetActive(true);
  pilot->setEnabled(false);  // a fresh start: re-seeded, planned anew
  pilot->setEnabled(true);
  return Status(pilot);
}

Json DriveCommand(const Json& command) {
  if (Autopilot* pilot = DriverAutopilot(false)) pilot->setEnabled(false);
  if (OptionalBool(command, "release", false)) {
    VehicleControls::ClearOverride();
    return Json{{"released", true}};
  }
  const bool handbrake = OptionalBool(command, "handbrake", false);
  const VehicleInput input =
      VehicleInput{Number(command, "throttle", 0), Number(command, "brake", 0),
                   Number(command, "steer", 0), handbrake}
          .Clamped();
  VehicleControls::SetOverride(input);
  return Json{{"throttle", input.throttle},
              {"brake", input.brake},
              {"steer", input.steer},
              {"handbrake", input.handbrake}};
}

}  // namespace

void AddVehicleCommands(engine::DriverCommands& table) {
  table.Add("autopilot",
            "switches the autopilot; answers on, vehicle, arrived, target (without a target it "
            "drives to the live marker of each stage)",
            {{"on", "true or false; left out: only the state"},
             {"target", "[x, y, z] to drive to"},
             {"facing", "[x, y, z] direction to stop facing"},
             {"size", "[x, y, z] size of the goal box"},
             {"seed", "whole number seeding its choices"}},
            [](const Json& c, engine::EngineHost&) { return AutopilotCommand(c); });
  table.Add("drive", "holds the vehicle inputs (the autopilot goes off); answers the inputs held",
            {{"throttle", "0 to 1"},
             {"brake", "0 to 1"},
             {"steer", "-1 (left) to 1 (right)"},
             {"handbrake", "true or false"},
             {"release", "true: give the controls back"}},
            [](const Json& c, engine::EngineHost&) { return DriveCommand(c); });
}

}  // namespace vehicle
