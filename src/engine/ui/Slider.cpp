/*
 * Keeps a slider's value inside its range and, if asked, on whole numbers. Every change of value
 * ends in Set, which corrects it and decides whether listeners hear of it. Changing the range or
 * the whole-number rule sends the current value through Set again.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

bool Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
    Log::Error("Slider: invalid range " + std::to_string(min) + " to " + std::to_string(max));
    return false;
  }
  min_ = min;
  max_ = max;
  Set(value_, true);
  return true;
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::normalizedValue() const {
  // A range of one point is allowed, and would otherwise divide by zero.
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return Set(normalized, true);  // refused with an error line
  SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

// The way in for user input; true means the slider took it, even if the value stayed the same.
bool Slider::Slide(float value) {
  if (!IsInteractable()) return false;
  SetValue(value);
  return true;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) {
    Log::Error("Slider: value is not a number");
    return;
  }
  float v = std::clamp(value, min_, max_);
  if (wholeNumbers_) {
    const float low = std::ceil(min_), high = std::floor(max_);
    // In 0.5 to 3.5, the value 3.5 rounds to 4 and is brought back to 3; 0.2 to 0.8 gives low 1
    // and high 0, so v stays unrounded.
    if (low <= high) v = std::clamp(std::round(v), low, high);  // no whole number: leave it
  }
  if (v == value_) return;
  // Stored before the listeners run, so they read the new value.
  value_ = v;
  if (notify) onValueChanged.Invoke(v);
}

}  // namespace engine
