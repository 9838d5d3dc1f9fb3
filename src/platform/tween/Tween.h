#pragma once
// Scene-configured animations of interface objects: a move of the element's anchored position,
// a scale of its transform, or a fade of the alpha of its Image (else its Text). A tween plays
// when its object becomes active (unless told not to) or when asked, can be restarted from the
// beginning at any time, and calls its onComplete callbacks when it reaches its end.
// Game time by default, so it freezes while the game is paused; real time on request.
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
}

namespace tween {

enum class TweenProperty {
  AnchoredPosition,  // RectTransform anchoredPosition; uses x, y of from/to
  LocalScale,        // transform local scale; uses x, y, z
  Alpha,             // Image colour alpha, else Text colour alpha; uses x
};

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

class Tween final : public engine::Component {
 public:
  TweenProperty property = TweenProperty::AnchoredPosition;
  engine::Vec3 from{0.0f};
  engine::Vec3 to{0.0f};
  float duration = 0.5f;  // seconds; 0 jumps to the end on the first step
  float delay = 0.0f;     // seconds before the value starts to move (it sits at `from`)
  Ease ease = Ease::Linear;
  // There and back again within `duration` (a pulse): from -> to -> from.
  bool pingPong = false;
  bool playOnEnable = true;
  bool useRealTime = false;
  engine::Callbacks<> onComplete;

  // Puts the value at `from` and plays from the beginning, also when already playing.
  void Play();
  void Restart() { Play(); }
  // Halts where it is; onComplete is not called.
  void Stop();
  bool isPlaying() const { return playing_; }
  // 0 at the start, 1 at the end (the delay counts as 0).
  float progress() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Apply(float t);
  bool playing_ = false;
  float elapsed_ = 0.0f;
};

// Restarts every tween on the object (a label's pulse may be several tweens).
void RestartTweens(engine::SceneObject& object);

}  // namespace tween
