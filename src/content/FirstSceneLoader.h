#pragma once
// The start-up scene's last step: goes on to the first scene of the game once the lasting
// services are up. Stays in the start-up scene (with a log line) while that scene does not exist.
#include <string>

#include "platform/engine/Component.h"

class FirstSceneLoader : public engine::Component {
 public:
  std::string _SceneName = "GamePlay";

 protected:
  void OnStart() override;
};
