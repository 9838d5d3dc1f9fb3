#pragma once
// An on/off switch, alone or one of a group of which at most one is on (see ToggleGroup).
// onValueChanged runs only when the state really changes.
#include "platform/engine/Callbacks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class SceneObject;
class ToggleGroup;

class Toggle final : public Selectable {
 public:
  Callbacks<bool> onValueChanged;
  // Shown while on, hidden while off (the tick mark); optional.
  Ref<SceneObject> checkmark;

  bool isOn() const { return isOn_; }
  // From code. Turning a grouped toggle on turns the others of its group off, with the same
  // notification choice.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // A person's click: flips the state. Refused (false) when not interactable; in a group that
  // does not allow all off, clicking the toggle that is on changes nothing.
  bool Press();

  ToggleGroup* group() const;
  // Joins a group (null leaves it). If this toggle is on, the others of the group go off.
  void SetGroup(ToggleGroup* group);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  void ShowCheckmark();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
