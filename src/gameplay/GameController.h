#pragma once
// An older button host of the control scene: it registers as the scene's shared instance and
// keeps a pause panel reference, but its buttons do nothing. GameUIController runs them.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class GameController : public engine::Component {
 public:
  static inline engine::Ref<GameController> Instance;

  engine::Ref<engine::SceneObject> pauseDialog;

  void PauseBtn() {}
  void HomeBtn() {}
  void RestartBtn() {}
  void ResumeBtn() {}
  void WatchVideoBtn() {}
  void CameraBtn() {}

 protected:
  void OnCreate() override {
    if (!Instance) Instance = this;
  }
};
