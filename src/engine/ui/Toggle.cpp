/*
 * Switches a toggle on and off, keeping its checkmark and its group in step. User presses and
 * calls from code meet in Set, which does nothing when the state is unchanged. Only a press obeys
 * the group's allowSwitchOff; SetIsOn(false) can leave a group with none chosen.
 */
#include "platform/engine/ui/Toggle.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  if (isOn_) {
    if (ToggleGroup* g = group(); g && !g->allowSwitchOff) return true;  // stays the chosen one
  }
  Set(!isOn_, true);
  return true;
}

ToggleGroup* Toggle::group() const {
  return group_.get();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (ToggleGroup* old = group_.get()) old->Remove(*this);
  group_ = group;
  if (!group) return;
  group->Add(*this);
  // A toggle that joins while on wins over the one already chosen.
  if (isOn_) group->TurnOthersOff(*this, true);
}

void Toggle::OnCreate() {
  ShowCheckmark();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Remove(*this);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // Changed before the group is told, and the others' listeners run before this toggle's own.
  // Turning them off does not come back here, as only switching on calls the group.
  isOn_ = on;
  ShowCheckmark();
  if (on) {
    if (ToggleGroup* g = group()) g->TurnOthersOff(*this, notify);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() {
  if (SceneObject* mark = checkmark.get()) mark->SetActive(isOn_);
}

}  // namespace engine
