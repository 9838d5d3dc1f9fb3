#include "vehicle/VehicleCommands.h"

#include <cmath>
#include <string>

#include "engine/host/DriverCommands.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"

namespace vehicle {

using Json = nlohmann::json;
using engine::DriverError;
using engine::Vec3;

namespace {

constexpr const char* kAutopilotObject = "DriverAutopilot";

float Number(const Json& command, const char* field, float fallback) {
  if (!command.contains(field)) return fallback;
  const Json& value = command[field];
  if (!value.is_number() || !std::isfinite(value.get<double>()))
    throw DriverError(std::string("field \"") + field + "\" must be a finite number");
  return value.get<float>();
}

std::optional<Vec3> Vector(const Json& command, const char* field) {
  if (!command.contains(field)) return std::nullopt;
  const Json& value = command[field];
  bool ok = value.is_array() && value.size() == 3;
  for (size_t i = 0; ok && i < 3; ++i)
    ok = value[i].is_number() && std::isfinite(value[i].get<double>());
  if (!ok) throw DriverError(std::string("field \"") + field + "\" must be [x, y, z]");
  return Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

Json VectorJson(const Vec3& v) {
  return Json::array({v.x, v.y, v.z});
}

Autopilot* DriverAutopilot(bool create) {
  if (engine::SceneObject* o = engine::FindObject(kAutopilotObject, true))
    if (auto* pilot = o->GetComponent<Autopilot>()) return pilot;
  if (!create) return nullptr;
  engine::SceneObject* o = engine::CreateObject(kAutopilotObject);
  engine::KeepAcrossScenes(o);  // it drives on through stage and scene changes
  return o->AddComponent<Autopilot>();
}

Json Status(const Autopilot* pilot) {
  Json answer{{"on", pilot && pilot->isActiveAndEnabled()}};
  VehicleDrive* v = pilot ? pilot->vehicle() : nullptr;
  answer["vehicle"] = v ? Json(v->gameObject()->name()) : Json(nullptr);
  answer["arrived"] = pilot && pilot->arrived();
  if (pilot)
    if (auto g = pilot->goal()) answer["target"] = VectorJson(g->position);
  return answer;
}

Json AutopilotCommand(const Json& command) {
  if (!command.contains("on")) return Status(DriverAutopilot(false));
  if (!command["on"].is_boolean()) throw DriverError("field \"on\" must be true or false");
  if (!command["on"].get<bool>()) {
    Autopilot* pilot = DriverAutopilot(false);
    if (pilot) pilot->setEnabled(false);
    VehicleControls::ClearOverride();
    return Status(pilot);
  }
  const std::optional<Vec3> target = Vector(command, "target");
  const std::optional<Vec3> facing = Vector(command, "facing");
  const std::optional<Vec3> size = Vector(command, "size");
  if (!target && !Autopilot::DefaultGoal())
    throw DriverError("no goal marker yet: give \"target\":[x,y,z]");
  if (size && (size->x <= 0 || size->y <= 0 || size->z <= 0))
    throw DriverError("field \"size\" must be positive");
  const float seed = Number(command, "seed", 1);
  if (seed < 0 || seed > 4294967295.0f || seed != std::floor(seed))
    throw DriverError("field \"seed\" must be a whole number of 0 or more");

  Autopilot* pilot = DriverAutopilot(true);
  pilot->settings.seed = static_cast<std::uint32_t>(seed);
  if (target) {
    AutopilotGoal goal;
    goal.position = *target;
    if (facing && glm::length(*facing) > 1e-6f) goal.forward = *facing;
    if (size) goal.halfExtents = *size * 0.5f;
    pilot->SetGoal(goal);
    pilot->SetGoalProvider(nullptr);
  } else {
    pilot->ClearGoal();
    pilot->SetGoalProvider([] { return Autopilot::DefaultGoal(); });
  }
  pilot->gameObject()->SetActive(true);
  pilot->setEnabled(false);  // a fresh start: re-seeded, planned anew
  pilot->setEnabled(true);
  return Status(pilot);
}

Json DriveCommand(const Json& command) {
  if (Autopilot* pilot = DriverAutopilot(false)) pilot->setEnabled(false);
  if (command.contains("release")) {
    if (!command["release"].is_boolean())
      throw DriverError("field \"release\" must be true or false");
    if (command["release"].get<bool>()) {
      VehicleControls::ClearOverride();
      return Json{{"released", true}};
    }
  }
  bool handbrake = false;
  if (command.contains("handbrake")) {
    if (!command["handbrake"].is_boolean())
      throw DriverError("field \"handbrake\" must be true or false");
    handbrake = command["handbrake"].get<bool>();
  }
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
