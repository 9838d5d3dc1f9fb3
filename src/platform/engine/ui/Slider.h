#pragma once
// A slider over [minValue, maxValue]. The value is always inside the range (and whole with
// wholeNumbers). onValueChanged runs only when the value really changes.
#include "platform/engine/Callbacks.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable {
 public:
  Callbacks<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Refused (error logged, range unchanged) when min > max or either is not finite. The value
  // is clamped into the new range, with notification when that changes it.
  bool SetRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool whole);

  float value() const { return value_; }
  // From code: clamps (and rounds), then notifies if the value changed. A value that is not a
  // number is refused with an error line.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  // A person drags the handle to value: refused (false) when not interactable.
  bool Slide(float value);

 private:
  void Set(float value, bool notify);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace engine
