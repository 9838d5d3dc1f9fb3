#pragma once
// Turns its object slowly about the vertical axis (the garage's and main menu's truck stand),
// in real time so it keeps turning whatever the time scale.
#include "platform/engine/Component.h"

class Turntable : public engine::Component {
 public:
  float degreesPerSecond = 18;

 protected:
  void OnUpdate() override;
};
