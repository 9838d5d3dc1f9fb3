#pragma once
// The logging switch of the start-up scene: when created it turns all log output of the game,
// errors included, on or off.
#include "platform/engine/Component.h"

class LogsManager : public engine::Component {
 public:
  bool enableLogs = false;  // set in the scene

 protected:
  void OnCreate() override;
};
