#pragma once
// The confetti of a parking marker: a burst when a stage ends, a fountain that stays on at a
// final place, and the object (a celebration camera) switched on there.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class FireWorks : public engine::Component {
 public:
  // Set in the scene.
  std::vector<engine::Ref<engine::SceneObject>> confettiExplosion;
  std::vector<engine::Ref<engine::SceneObject>> confettiFountain;
  engine::Ref<engine::SceneObject> cameraRot;

  static constexpr float kExplosionSeconds = 1.99f;

  // Switches the bursts on and off again 1.99 s (game time) later.
  void PlayConfettiExplosion();
  // Switches the fountains on; they stay on.
  void PlayConfettiFountain();

 protected:
  // A marker switched off before its burst has ended puts the burst out with it, so that the
  // confetti does not go off again when the marker is next switched on.
  void OnDisable() override;

 private:
  engine::Routine StopConfettiExplosion();
  void SetExplosionActive(bool active);
};
