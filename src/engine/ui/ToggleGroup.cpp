/*
 * Tracks the toggles of a group through refs that may go empty, and switches the others off when
 * one goes on. Toggle adds and removes itself; the group acts on its members through their public
 * setters.
 */
#include "platform/engine/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& ref : members_)
    if (Toggle* t = ref.get()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Loops over a copy of the list, so a listener that changes the membership does not invalidate
  // the iteration.
  for (Toggle* t : toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

void ToggleGroup::Add(Toggle& toggle) {
  // Adding a member twice keeps one entry.
  if (std::find(members_.begin(), members_.end(), Ref<Toggle>(&toggle)) == members_.end())
    members_.emplace_back(&toggle);
}

void ToggleGroup::Remove(const Toggle& toggle) {
  // Also sweeps out refs that have gone empty.
  std::erase_if(members_, [&](const Ref<Toggle>& ref) { return !ref || ref.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
  for (Toggle* t : toggles()) {
    if (t == &on) continue;
    notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  }
}

}  // namespace engine
