/*
 * Plays the stored level without a person. Each pass of the loop steps the engine one frame, tries
 * to switch the autopilot on until that succeeds, prints progress and then looks for the
 * level-complete panel. The last vehicle, the last goal and the next report time are kept in the
 * object between frames, so a new stage is reported at once and an unchanged one every ten seconds
 * of game time.
 */
#include "app/HeadlessDemo.h"

#include <cstdio>

#include "core/LevelIndex.h"
#include "core/StoredKeys.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameUIController.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleDrive.h"
#include "vehicle/VehicleCommands.h"

namespace app {

namespace {

constexpr double kReportEvery = 10;     // seconds of game time between distance reports
constexpr float kNewGoalDistance = 10;  // a goal that moves further than this is a new stage

vehicle::Autopilot* RunningAutopilot() {
  for (auto* pilot : engine::FindObjectsOfType<vehicle::Autopilot>())
    if (pilot->isActiveAndEnabled()) return pilot;
  return nullptr;
}

// Both the button and the dialog must be active. The null checks come first because the interface
// may not exist yet in early frames.
bool LevelCompleteShown() {
  engine::SceneObject* next = engine::FindObject("NextBtn");
  return next && next->activeInHierarchy() && GameUIController::Instance &&
         GameUIController::Instance->levelCompleteDialog &&
         GameUIController::Instance->levelCompleteDialog->activeInHierarchy();
}

}  // namespace

bool HeadlessDemo::SwitchAutopilotOn() {
  // The driver's own command: the same autopilot, aimed at the live marker of each stage.
  const engine::DriverHandler* command = host_.driverCommands().Find("autopilot");
  if (!command || !GameManager::Instance) return false;
  try {
    (*command)(nlohmann::json{{"cmd", "autopilot"}, {"on", true}}, host_);
    return true;
  } catch (const engine::DriverError&) {
    return false;  // no goal marker yet; try again next frame
  }
}

void HeadlessDemo::ReportProgress() {
  vehicle::Autopilot* pilot = RunningAutopilot();
  vehicle::VehicleDrive* driven = pilot ? pilot->vehicle() : nullptr;
  auto goal = pilot ? pilot->goal() : std::nullopt;
  // Without a running pilot or a goal the stored state is left alone, so the next goal is still
  // compared with the last one reported.
  if (!driven || !goal) return;
  const double now = host_.world().gameTime();
  const std::string name = driven->gameObject()->name();
  const float distance = glm::distance(driven->transform().position(), goal->position);
  // The comparison is with the goal at the last report: a goal 12 m from it is a new stage, one 8
  // m away is not. The vehicle name starts empty, so the first report counts as a new stage.
  const bool newStage =
      name != lastVehicle_ || glm::distance(goal->position, lastGoal_) > kNewGoalDistance;
  if (!newStage && now < nextReport_) return;
  std::printf("demo: %6.1f s  %s, %.0f m from %s\n", now, name.c_str(), distance,
              newStage ? "its new goal" : "its goal");
  std::fflush(stdout);
  lastVehicle_ = name;
  lastGoal_ = goal->position;
  nextReport_ = now + kReportEvery;
}

int HeadlessDemo::Run(double maxGameSeconds) {
  engine::World& world = host_.world();
  // Has to come before the loop, since SwitchAutopilotOn looks up "autopilot" in this table.
  vehicle::AddVehicleCommands(host_.driverCommands());
  std::printf("demo: the autopilot plays level %d\n", LevelIndex::Clamp(StoredKeys::Level.Get()));
  while (world.gameTime() < maxGameSeconds) {
    if (engine::Application::QuitRequested()) {
      std::printf("demo: stopped after %.1f s of game time\n", world.gameTime());
      return 1;
    }
    host_.Step();
    if (!autopilotOn_) autopilotOn_ = SwitchAutopilotOn();
    if (autopilotOn_) ReportProgress();
    // Tested after the step, so a level completed in the last permitted frame still counts.
    if (LevelCompleteShown()) {
      std::printf(
          "demo: level complete after %.1f s of game time: %d coins picked up, balance %d\n",
          world.gameTime(), GameUIController::Instance->coinsCount, StoredKeys::Coins.Get());
      return 0;
    }
  }
  std::printf("demo: the level was not completed within %.0f s of game time\n", maxGameSeconds);
  return 1;
}

}  // namespace app
