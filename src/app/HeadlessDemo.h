#pragma once
// The headless demo: the autopilot plays the stored level on the manual clock and the demo
// prints what happens, stage by stage, until the level-complete panel offers the next level.
#include "engine/host/EngineHost.h"

namespace app {

class HeadlessDemo {
 public:
  static constexpr double kDefaultSeconds = 300;  // of game time; every level ends well before

  explicit HeadlessDemo(engine::EngineHost& host) : host_(host) {}
  // Returns the exit code: 0 when the level was completed in time.
  int Run(double maxGameSeconds);

 private:
  bool SwitchAutopilotOn();
  void ReportProgress();

  engine::EngineHost& host_;
  bool autopilotOn_ = false;
  std::string lastVehicle_;
  engine::Vec3 lastGoal_{0};
  double nextReport_ = 0;
};

}  // namespace app
