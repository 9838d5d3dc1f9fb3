#pragma once
// A plain timed start-up screen: after 3 s it loads the next scene in the background.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class PreSplash : public engine::Component {
 public:
  std::string _SceneName = "MainMenu";  // set in the scene

 protected:
  void OnStart() override;

 private:
  engine::Routine Show();
  const engine::WaitSeconds adRequestDealy{3};
};
