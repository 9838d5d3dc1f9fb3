#pragma once
// Keeps its object facing the main camera: turned once a second after the start and then every
// two seconds (game time, so it rests while the game is paused).
#include "platform/engine/Component.h"

class LookAt : public engine::Component {
 public:
  void LookAtCamera();

  static constexpr float kFirstSeconds = 1, kEverySeconds = 2;

 protected:
  void OnStart() override;
};
