/*
 * Moves one property of a scene object between two values over time. Play rewinds the clock and
 * writes the start value, then OnUpdate advances the clock, turns it into a 0..1 progress and
 * hands that to Apply, which eases it and writes the component. A finished run writes progress 1
 * before the completion callbacks fire, so listeners see the final value.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tween {

namespace {

float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      // Overshoots before settling: t = 0.5 already gives about 1.09, and t = 1 comes back to 1.
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace

void Tween::Play() {
  elapsed_ = 0.0f;
  playing_ = true;
  Apply(0.0f);
}

void Tween::Stop() {
  playing_ = false;
}

float Tween::progress() const {
  // A zero duration would divide by zero, so it becomes a step from 0 to 1 once the delay has
  // passed.
  if (duration <= 0.0f) return elapsed_ >= delay ? 1.0f : 0.0f;
  return std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f);
}

void Tween::OnEnable() {
  if (playOnEnable) Play();
}

void Tween::OnDisable() {
  playing_ = false;
}

void Tween::OnUpdate() {
  if (!playing_) return;
  elapsed_ += useRealTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (elapsed_ < delay + duration) {
    Apply(progress());
    return;
  }
  Apply(1.0f);
  playing_ = false;
  // The callbacks may deactivate or destroy this object; nothing of it is touched afterwards.
  onComplete.Invoke();
}

void Tween::Apply(float t) {
  // Ping-pong folds t at the half: t = 0.75 eases 0.5 on the way back, and t = 1 ends on `from`
  // again.
  float k = pingPong ? Eased(ease, t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f) : Eased(ease, t);
  const engine::Vec3 value = from + (to - from) * k;
  engine::SceneObject& object = *gameObject();
  switch (property) {
    case TweenProperty::AnchoredPosition:
      if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {value.x, value.y};
      break;
    case TweenProperty::LocalScale:
      object.transform().setLocalScale(value);
      break;
    case TweenProperty::Alpha:
      if (auto* image = object.GetComponent<engine::Image>())
        image->color.a = value.x;
      else if (auto* text = object.GetComponent<engine::Text>())
        text->color.a = value.x;
      break;
  }
}

void RestartTweens(engine::SceneObject& object) {
  for (auto* t : object.GetComponents<Tween>()) t->Restart();
}

}  // namespace tween
